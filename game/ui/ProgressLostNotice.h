// ProgressLostNotice: the pop-up that tells the player, once, that their saved progress could
// not be read, so the game started fresh, and where the unreadable file was kept (for
// support to recover it). The main menu asks for it when it first shows; it is built from
// its asset only when this run's preference store had to move a saved store aside, and it
// goes away for good when closed.
#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/menukit/PopupMenu.h"

class ProgressLostNotice : public PopupMenu {
    LOODASH_COMPONENT("ProgressLostNotice")

public:
    static constexpr const char* kAssetPath = "UI/ProgressLostNotice";
    // Longest line of the kept file's path; the text only wraps at spaces.
    static constexpr size_t kPathLineChars = 34;

    // Shows the notice under `layer` when the store moved a saved one aside and the player
    // has not been told about that file yet; the notice shown, or null.
    static ProgressLostNotice* ShowIfProgressLost(Transform* layer);
    // `path` with a line break after a '/' wherever a line would pass `lineChars`.
    static std::string BreakPath(const std::string& path, size_t lineChars);

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Show() override;
    void Hide() override;

    const std::string& keptFile() const { return keptFile_; }

private:
    static ProgressLostNotice* Build(Transform* layer);
    // The kept file the player was last told about, so a scene reload does not repeat it.
    static std::string& toldAbout();
    void Tell(const std::string& keptFile);

    Ref<Text> pathTxt;
    std::string keptFile_;
};

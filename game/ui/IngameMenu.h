// IngameMenu: the bar over a running level — the level number, home, a hint (rewarded ad),
// skip (rewarded ad), replay (after an interstitial) and a toggle for part of the bar.
// Home, skip and replay wait while a move is being committed (`canControlUI` false); the
// hint can be bought at any time. The back key runs the home button's handler.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/menukit/UIMenu.h"

class IngameMenu : public UIMenu {
    LOODASH_COMPONENT("IngameMenu")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Show() override;

    void PressedBackBtn();
    void PressedHintBtn();
    void PressedSkipBtn();
    void PressedReplayBtn();
    void PressedActiveUI();

    Ref<GameObject> ui;

private:
    void WriteLevel(int level);
    void SkipLevel();
    static void ShowLevelHint();

    Ref<Text> levelTxt;
};

// FadeMenu: the fade-to-black transition every screen change goes through. Fade(action):
//   0.0 s  the object shows, `blockObj` swallows all UI input, the screen starts darkening
//   0.5 s  the screen is black: the action runs (unload a level, load the next, swap menus)
//   1.0 s  input is unblocked and the screen brightens
//   1.5 s  the object hides again
// It hides itself when it starts, staying registered as the scene's FadeMenu singleton.
// Also answers two device questions from what the renderer reports.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/ui/ActionList.h"
#include "game/core/TransitionUI.h"
#include "game/toolkit/Singleton.h"

class FadeMenu : public Singleton<FadeMenu> {
    LOODASH_COMPONENT("FadeMenu")

public:
    static constexpr float kBlockedSeconds = 1.0f;
    static constexpr int kLowGraphicsMemoryMB = 512;

    // No ASTC 4x4 support and less than 512 MB of graphics memory.
    static bool IsLowMemoryDevice();
    static bool SupportASTCFormat();

    void Visit(FieldVisitor& v) override;
    void Start() override;

    void Fade(ActionList<> action);
    void Fade(std::function<void()> action);
    // Whether the transition object shows (a fade runs, or the menu has not started yet).
    bool IsFading() const;

    Ref<GameObject> blockObj;
    Ref<TransitionUI> transitionUI;

private:
    Routine FadeRoutine(ActionList<> action);
    void SetBlocking(bool blocking);
};

// TransitionModeMenu: shown when the running mode has no level left. It dims the screen, pops
// its panel in with the picture of the finished mode, and offers the other mode's play button
// (only when that mode still has a level) and the home button. Both buttons animate the panel
// out and only then act; the back key runs home.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/menukit/UIMenu.h"

class TransitionModeMenu : public UIMenu {
    LOODASH_COMPONENT("TransitionModeMenu")

public:
    static constexpr float kDimAlpha = 0.85f;

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Show() override;

    void PressedHomeBtn();
    void PressedPlayBtn();

private:
    // Fades the backdrop, shrinks the panel, then runs `then`.
    void Exit(std::function<void()> then);
    // Deactivates this menu, the bar and the end-of-level menus that exist.
    void CloseMenus();
    void GoHome();
    void PlayOtherMode();

    Ref<Transform> popup;
    Ref<Image> bg;
    Ref<GameObject> iconRopeMode;
    Ref<GameObject> iconDrawMode;
    Ref<GameObject> btnDrawMode;
    Ref<GameObject> btnRopeMode;
    bool exiting = false;
};

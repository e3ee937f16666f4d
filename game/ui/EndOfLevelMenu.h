// EndOfLevelMenu: what the win and lose menus share — the staggered pop-in of the panel and
// its three buttons (the title appears once the panel is in), the hide that deactivates the
// menu, the home button, and going on to the running mode's current level. The back key
// runs the home button's handler.
#pragma once

#include "engine/scene/Ref.h"
#include "game/menukit/UIMenu.h"

class EndOfLevelMenu : public UIMenu {
public:
    static constexpr float kPopSeconds = 0.25f;

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    // The base hide, then deactivation.
    void Hide() override;

    void PressedBackBtn();

protected:
    // Shrinks the panel and buttons to nothing and starts their pop-in tweens.
    void PopIn();
    // While the screen is covered: this menu gives way to the bar over the level reloaded.
    void PlayCurrentLevel();

private:
    Ref<Transform> content;
    Ref<Transform> nextBtn;
    Ref<Transform> replayBtn;
    Ref<GameObject> title;
    Ref<Transform> backBtn;
};

// PopupMenu: the pop-up animation the settings and rating menus share — the backdrop fades in
// to a dim black while the panel grows with a slight overshoot; on the way out both shrink and
// the menu's object is deactivated once the panel is gone. Both ways stay short so that a
// popup never holds the player up.
// Depends on UIMenu, Image and the tweens.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/menukit/UIMenu.h"

class PopupMenu : public UIMenu {
public:
    static constexpr float kDimAlpha = 0.85f;
    static constexpr float kInSeconds = 0.35f;
    static constexpr float kOutSeconds = 0.2f;
    static constexpr float kFadeInSeconds = 0.2f;
    static constexpr float kFadeOutSeconds = 0.1f;

    void Visit(FieldVisitor& v) override;

protected:
    void PopIn();
    // Deactivates the menu, then runs `then` (may be empty), once the panel has shrunk.
    void PopOut(std::function<void()> then);

private:
    Ref<Transform> popup;
    Ref<Image> bg;
};

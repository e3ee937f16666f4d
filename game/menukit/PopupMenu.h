// PopupMenu: the pop-up animation the settings and rating menus share — the backdrop fades in
// to a dim black while the panel grows with a slight overshoot; on the way out both shrink and
// the menu's object is deactivated once the panel is gone. The timings are the game's pop-up
// rhythm, shared with the mode-switch panel: in over half a second, out in a quarter.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/menukit/UIMenu.h"

class PopupMenu : public UIMenu {
public:
    static constexpr float kDimAlpha = 0.85f;
    static constexpr float kInSeconds = 0.5f;
    static constexpr float kOutSeconds = 0.25f;
    static constexpr float kFadeInSeconds = 0.25f;
    static constexpr float kFadeOutSeconds = 0.1f;

    void Visit(FieldVisitor& v) override;

protected:
    void PopIn();
    // Deactivates the menu, then runs `then` (may be empty), once the panel has shrunk. A
    // second call while it shrinks (a double tap, the back key again) does nothing.
    void PopOut(std::function<void()> then);

private:
    bool closing = false;
    Ref<Transform> popup;
    Ref<Image> bg;
};

// MenuWiring: connects a menu's buttons and the back key to its handlers. Buttons are found
// by object name below the menu (inactive ones included), so an asset only has to name the
// object carrying the AnimatedButton after its handler ("PlayBtn" runs PressedPlayBtn).
// The back key goes through an EscapeDetector added to the menu's object: it is enabled only
// while the menu shows, and the menu drawn on top takes the press — a later UI layer before an
// earlier one, and within a layer the menu shown last (a pop-up over the in-game bar closes
// before the bar goes home, whichever of the two was shown first).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

class MenuWiring {
public:
    // The descendant of `root` named `name` (inactive ones too), or null.
    static GameObject* FindChild(Transform* root, const std::string& name);
    // Adds `handler` to the click of the AnimatedButton on `buttonName`; an error names
    // the menu and the button when there is none.
    static void BindButton(Component& menu, const std::string& buttonName,
                           std::function<void()> handler);
    // The back key runs `handler` while the menu shows; an empty handler only swallows it.
    static void BindBackKey(Component& menu, std::function<void()> handler);
};

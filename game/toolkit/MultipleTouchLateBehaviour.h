// MultipleTouchLateBehaviour: polls touches (or the mouse) after every frame update, with no
// gate or delay. Derived classes install `multiTouchController.registerNewTouch`.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/toolkit/MultipleTouchController.h"

class MultipleTouchLateBehaviour : public Behaviour {
public:
    void LateUpdate() override { multiTouchController.pollPlatformInput(true, lastMousePosition); }

    MultipleTouchController multiTouchController;
    Vector3 lastMousePosition;
};

// MultipleTouchFixedStepBehaviour: polls touches (or the mouse) once per fixed physics step,
// for drags that drive physics. Derived classes install `multiTouchController.registerNewTouch`.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/toolkit/MultipleTouchController.h"

class MultipleTouchFixedStepBehaviour : public Behaviour {
public:
    void FixedUpdate() override { multiTouchController.pollPlatformInput(true, lastMousePosition); }

    MultipleTouchController multiTouchController;
    Vector3 lastMousePosition;
};

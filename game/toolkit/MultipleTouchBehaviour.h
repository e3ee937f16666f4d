// MultipleTouchBehaviour: polls touches (or the mouse) after every frame update into its
// MultipleTouchController. Optionally only accepts fingers that start on the object's UI
// element (`useEventTrigger`), and can skip its first `delayFrame` polls. Derived classes
// install `multiTouchController.registerNewTouch`.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/toolkit/MultipleTouchController.h"

class MultipleTouchBehaviour : public Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void Visit(FieldVisitor& v) override;

    bool useEventTrigger = false;
    MultipleTouchController multiTouchController;
    Vector3 lastMousePosition;
    int pointerCount = 0;
    int delayFrame = 0;
    bool inUpdating = true;
};

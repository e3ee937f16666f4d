// SingleObjectDrag: a sub-controller that takes fingers starting on its own 2D collider and
// drags its object to the finger's world point.
#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/scene/Ref.h"
#include "game/toolkit/SubMultipleTouchController.h"

class SingleObjectDrag : public SubMultipleTouchController {
    LOODASH_COMPONENT("SingleObjectDrag")

public:
    void Awake() override;
    bool isMatch(Vector2 screenPosition) override;

    Ref<Collider2D> colliders;

private:
    // The world point under a screen position through the main camera, z = 0.
    static bool ScreenToWorld(Vector2 screenPosition, Vector3& world);
};

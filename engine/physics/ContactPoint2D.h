// ContactPoint2D: where two colliders touch, as reported with collision contacts.
#pragma once

#include "engine/base/Vector2.h"

struct ContactPoint2D {
    Vector2 point;
    // Unit normal; in a Collision2D it points from the other collider towards this one.
    Vector2 normal;
    // Negative when the shapes overlap: minus the depth.
    float separation = 0.0f;
};

// RaycastHit2D: the result of a ray or circle cast. A hit with no collider means nothing
// was hit; it tests false.
#pragma once

#include "engine/base/Vector2.h"

class Collider2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    // Where the cast touches the collider's surface (the origin for a ray starting inside).
    Vector2 point;
    // Surface normal out of the collider (against the direction for a ray starting inside).
    Vector2 normal;
    // The cast's centre at contact: the hit point for a ray, the circle's centre otherwise.
    Vector2 centroid;
    float distance = 0.0f;
    // distance as a fraction of the requested distance (0 for an unlimited cast).
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
};

// Collision2D: what a behaviour hears about a collision contact, seen from its own
// collider. The pointers are valid during the callback.
#pragma once

#include <vector>

#include "engine/base/Vector2.h"
#include "engine/physics/ContactPoint2D.h"

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

class Collision2D {
public:
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's own collider in the contact
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, or null
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the other object
    // The other body's velocity minus this one's.
    Vector2 relativeVelocity;
    // Where the colliders touch; empty when the contact ends.
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    Transform* transform() const;
};

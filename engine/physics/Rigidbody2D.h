// Rigidbody2D: makes an object (and the colliders on it and below it) a physics body.
// The body type decides contacts: any body lets its colliders raise trigger contacts, a
// dynamic one also collision contacts. Each fixed step a simulated body moves its
// transform by its velocity, and a dynamic one first gains gravity × gravityScale; there
// is no collision response, since the game moves its objects with tweens. A body that is
// not simulated takes its colliders out of queries and contacts.
#pragma once

#include "engine/base/Vector2.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Component.h"

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
LOODASH_ENUM_NAMES(RigidbodyType2D, "Dynamic", "Kinematic", "Static");

class Rigidbody2D : public Component {
    LOODASH_COMPONENT("Rigidbody2D")

public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type) { bodyType_ = type; }
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated) { simulated_ = simulated; }
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale) { gravityScale_ = scale; }
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    // In the body's local coordinates.
    Vector2 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vector2 local) { centerOfMass_ = local; }
    Vector2 position() const;

    void Visit(FieldVisitor& visitor) override;
    // One fixed step of motion, for the physics world.
    void Integrate(float seconds);

private:
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1.0f;
    Vector2 velocity_;
    Vector2 centerOfMass_;
};

// Body settings and the simple motion of a fixed step.
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Registers each body with the physics world for its whole lifetime and advances it by one fixed
// step at a time. Integrate itself skips bodies that are inactive, not simulated or static.
LOODASH_REGISTER_COMPONENT(Rigidbody2D);

Rigidbody2D::Rigidbody2D() {
    PhysicsWorld::Get().AddBody(this);
}

Rigidbody2D::~Rigidbody2D() {
    PhysicsWorld::Get().RemoveBody(this);
}

Vector2 Rigidbody2D::position() const {
    return transform()->position();
}

void Rigidbody2D::Visit(FieldVisitor& visitor) {
    visitor("bodyType", bodyType_);
    visitor("simulated", simulated_);
    visitor("gravityScale", gravityScale_);
    visitor.state("velocity", velocity_);
    visitor.state("centerOfMass", centerOfMass_);
}

void Rigidbody2D::Integrate(float seconds) {
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy() || !simulated_ || bodyType_ == RigidbodyType2D::Static)
        return;
    // Gravity comes before the move, so it counts in the same step: from rest, with gravity -10,
    // scale 1 and 0.02 s, velocity becomes -0.2 and the body drops 0.004.
    if (bodyType_ == RigidbodyType2D::Dynamic)
        velocity_ += Physics2D::gravity() * gravityScale_ * seconds;
    // Checked before the move so that a NaN or infinite velocity never reaches the transform.
    if (!std::isfinite(velocity_.x) || !std::isfinite(velocity_.y)) {
        Debug::LogError("Rigidbody2D on '" + go->name() + "': velocity is not finite; stopped");
        velocity_ = Vector2::zero();
    }
    // A resting body leaves its transform unwritten.
    if (velocity_.sqrMagnitude() == 0.0f) return;
    Transform* t = go->transform();
    Vector3 p = t->position();
    t->SetPosition({p.x + velocity_.x * seconds, p.y + velocity_.y * seconds, p.z});
}

// Collider settings, world membership and the per-collider queries.
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/physics/ColliderFixtures.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
// Ties a collider's settings to the physics world: enabling registers it, disabling unregisters
// it, and a shape change raises its version and flags the fixtures if it has them. The bounds,
// point and count queries sync with the world first and only then read the pieces in fixtures_,
// since the sync may change them. AddCircle and AddPolygon pass their results through this helper,
// which turns two outcomes into error text, stores a good piece and lets a too-small one go with
// neither piece nor error.
std::string AddChecked(PhysicsShape::Check check, const PhysicsShape& shape,
                       std::vector<PhysicsShape>& out) {
    if (check == PhysicsShape::Check::OutOfRange)
        return "it lies outside the physics range (coordinates up to 100000)";
    if (check == PhysicsShape::Check::Degenerate)
        return "a piece of it is too thin for the physics engine to hold";
    if (check == PhysicsShape::Check::Ok) out.push_back(shape);
    return "";
}
}  // namespace

Collider2D::~Collider2D() {
    // The fixtures keep a raw pointer to this collider, so the world has to let go of it before
    // the memory goes.
    if (fixtures_) PhysicsWorld::Get().Forget(this);
}

void Collider2D::MarkShapeChanged() {
    // The version counts even while the collider is out of the world, when there are no fixtures
    // to flag.
    ++shapeVersion_;
    if (fixtures_) fixtures_->MarkShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    MarkShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject() ? GetComponentInParent<Rigidbody2D>() : nullptr;
}

Rect Collider2D::bounds() const {
    PhysicsWorld::Get().Sync(this);
    if (!fixtures_ || fixtures_->shapes().empty()) {
        Vector3 p = transform()->position();
        return {p.x, p.y, 0.0f, 0.0f};
    }
    // Starting from the first piece rather than a zeroed box keeps the world origin from being
    // drawn into the result.
    b2AABB box = fixtures_->shapes().front().aabb();
    for (const PhysicsShape& shape : fixtures_->shapes())
        box.Combine(shape.aabb());
    return Rect::MinMaxRect(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    PhysicsWorld::Get().Sync(this);
    // Stricter than bounds, which still reports a box while the attached body is not simulated.
    if (!fixtures_ || !fixtures_->simulated()) return false;
    for (const PhysicsShape& shape : fixtures_->shapes())
        if (shape.Contains(point)) return true;
    return false;
}

int Collider2D::shapeCount() const {
    PhysicsWorld::Get().Sync(this);
    return fixtures_ ? static_cast<int>(fixtures_->shapes().size()) : 0;
}

void Collider2D::Visit(FieldVisitor& visitor) {
    visitor("isTrigger", isTrigger_);
    visitor("offset", offset_);
    MarkShapeChanged();  // a load may have changed any field
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().Register(this);
}

void Collider2D::OnDisable() {
    PhysicsWorld::Get().Unregister(this);
}

std::string Collider2D::AddCircle(Vector2 center, float radius, std::vector<PhysicsShape>& out) {
    PhysicsShape shape;
    return AddChecked(PhysicsShape::MakeCircle(center, radius, shape), shape, out);
}

std::string Collider2D::AddPolygon(const std::vector<Vector2>& corners,
                                   std::vector<PhysicsShape>& out) {
    PhysicsShape shape;
    return AddChecked(PhysicsShape::MakePolygon(corners, shape), shape, out);
}

bool Collider2D::IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

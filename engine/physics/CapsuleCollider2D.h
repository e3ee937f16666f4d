// CapsuleCollider2D: a capsule filling `size` around `offset`, its round ends on the long
// axis chosen by `direction`. Box2D has no capsule, so it is a box between two circles; a
// capsule no longer than it is wide is a circle. Under a sheared transform the capsule is
// built on the image of its axis, which is close but not exact.
#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/reflect/FieldVisitor.h"

enum class CapsuleDirection2D { Vertical, Horizontal };
LOODASH_ENUM_NAMES(CapsuleDirection2D, "Vertical", "Horizontal");

class CapsuleCollider2D : public Collider2D {
    LOODASH_COMPONENT("CapsuleCollider2D")

public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    void Visit(FieldVisitor& visitor) override;
    std::string BuildShapes(const ShapeFrame& frame, std::vector<PhysicsShape>& out) const override;

private:
    Vector2 size_ = {0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

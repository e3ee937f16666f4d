// The capsule as a box and two circles in world space.
#include "engine/physics/CapsuleCollider2D.h"

#include <box2d/b2_common.h>

#include <algorithm>

#include "engine/physics/PhysicsShape.h"
#include "engine/physics/ShapeFrame.h"
#include "engine/reflect/ComponentRegistry.h"

// Turns the authored size and direction into world-space pieces. BuildShapes checks the fields,
// measures the capsule along the frame's axes, then appends either one circle or a box with a
// circle at each end. Each setter stores its value before marking the shape changed, so the pieces
// are rebuilt at the next sync.
LOODASH_REGISTER_COMPONENT(CapsuleCollider2D);

void CapsuleCollider2D::SetSize(Vector2 size) {
    size_ = size;
    MarkShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    MarkShapeChanged();
}

void CapsuleCollider2D::Visit(FieldVisitor& visitor) {
    Collider2D::Visit(visitor);
    visitor("size", size_);
    visitor("direction", direction_);
}

std::string CapsuleCollider2D::BuildShapes(const ShapeFrame& frame,
                                           std::vector<PhysicsShape>& out) const {
    if (!IsFinite(size_) || !IsFinite(offset())) return "size and offset must be finite numbers";
    if (size_.x < 0.0f || size_.y < 0.0f) return "size must not be negative";
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    Vector2 along = vertical ? frame.axisY : frame.axisX;
    Vector2 across = vertical ? frame.axisX : frame.axisY;
    // The axes carry the scale in their lengths: a vertical size of {1, 3} under axes of length 2
    // gives length 6 and width 2, hence radius 1 and half 2.
    float length = (vertical ? size_.y : size_.x) * along.magnitude();
    float width = (vertical ? size_.x : size_.y) * across.magnitude();
    if (length == 0.0f || width == 0.0f) return "";  // flattened to nothing
    float radius = width * 0.5f;
    float half = std::max(0.0f, length * 0.5f - radius);  // half the straight part
    Vector2 center = frame.Map(offset());
    // With so short a straight part the box would be a sliver, so one circle stands in.
    if (half <= b2_linearSlop) return AddCircle(center, radius, out);
    Vector2 axis = along.normalized();
    Vector2 side = Vector2::Perpendicular(axis) * radius;
    Vector2 a = center - axis * half, b = center + axis * half;
    // The first error skips the remaining pieces, but those added before it stay in `out`.
    std::string error = AddPolygon({a - side, b - side, b + side, a + side}, out);
    if (error.empty()) error = AddCircle(a, radius, out);
    if (error.empty()) error = AddCircle(b, radius, out);
    return error;
}

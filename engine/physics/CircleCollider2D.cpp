// The circle as one piece.
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/physics/PhysicsShape.h"
#include "engine/physics/ShapeFrame.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"

// Checks the radius and offset, then builds one circle in world space, mapping the offset through
// the frame and scaling the radius by it. The setter marks the shape changed so that the circle is
// rebuilt.
LOODASH_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeChanged();
}

void CircleCollider2D::Visit(FieldVisitor& visitor) {
    Collider2D::Visit(visitor);
    visitor("radius", radius_);
}

std::string CircleCollider2D::BuildShapes(const ShapeFrame& frame,
                                          std::vector<PhysicsShape>& out) const {
    if (!std::isfinite(radius_) || !IsFinite(offset()))
        return "radius and offset must be finite numbers";
    // Zero passes this test; AddCircle then finds the circle too small and adds nothing, without
    // an error.
    if (radius_ < 0.0f) return "radius must not be negative";
    return AddCircle(frame.Map(offset()), radius_ * frame.radiusScale(), out);
}

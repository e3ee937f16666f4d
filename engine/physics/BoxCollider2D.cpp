// The box as one four-cornered piece.
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/PhysicsShape.h"
#include "engine/physics/ShapeFrame.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"

// Builds the collider's outline from size_ and the inherited offset, mapping the corners through
// the ShapeFrame, and reports unusable values as an error text.
LOODASH_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider2D::Visit(FieldVisitor& visitor) {
    Collider2D::Visit(visitor);
    visitor("size", size_);
}

std::string BoxCollider2D::BuildShapes(const ShapeFrame& frame,
                                       std::vector<PhysicsShape>& out) const {
    // Checked first because NaN compares false with everything and would pass the sign test below.
    if (!IsFinite(size_) || !IsFinite(offset())) return "size and offset must be finite numbers";
    if (size_.x < 0.0f || size_.y < 0.0f) return "size must not be negative";
    // Size (4, 2) at offset (1, 0) spans x -1 to 3 and y -1 to 1.
    Vector2 c = offset(), h = size_ * 0.5f;
    return AddPolygon({frame.Map({c.x - h.x, c.y - h.y}), frame.Map({c.x + h.x, c.y - h.y}),
                       frame.Map({c.x + h.x, c.y + h.y}), frame.Map({c.x - h.x, c.y + h.y})},
                      out);
}

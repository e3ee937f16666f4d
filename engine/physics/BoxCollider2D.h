// BoxCollider2D: a rectangle of `size` centred on `offset` in the object's local space.
#pragma once

#include "engine/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
    LOODASH_COMPONENT("BoxCollider2D")

public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

    void Visit(FieldVisitor& visitor) override;
    std::string BuildShapes(const ShapeFrame& frame, std::vector<PhysicsShape>& out) const override;

private:
    Vector2 size_ = Vector2::one();
};

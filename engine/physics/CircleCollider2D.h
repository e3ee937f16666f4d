// CircleCollider2D: a circle of `radius` around `offset` in the object's local space; the
// radius grows with the larger of the object's two axis scales.
#pragma once

#include "engine/physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
    LOODASH_COMPONENT("CircleCollider2D")

public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Visit(FieldVisitor& visitor) override;
    std::string BuildShapes(const ShapeFrame& frame, std::vector<PhysicsShape>& out) const override;

private:
    float radius_ = 0.5f;
};

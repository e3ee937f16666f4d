// CircleColliderFitter: keeps a 2D circle collider inscribed in the object's UI rectangle
// (its field keeps the name boxCollider that scenes use).
#pragma once

#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/toolkit/ColliderFitter.h"

class CircleColliderFitter : public ColliderFitter<CircleCollider2D> {
    LOODASH_COMPONENT("CircleColliderFitter")

public:
    void Visit(FieldVisitor& v) override;

protected:
    void FitTo(CircleCollider2D& collider, const Rect& rect) override;
};

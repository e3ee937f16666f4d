// CapsuleColliderFitter: keeps a 2D capsule collider on the object's UI rectangle. With
// `overflow` the capsule is lengthened along its axis by the rectangle's other side, so its
// straight part covers the whole rectangle.
#pragma once

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/toolkit/ColliderFitter.h"

class CapsuleColliderFitter : public ColliderFitter<CapsuleCollider2D> {
    LOODASH_COMPONENT("CapsuleColliderFitter")

public:
    void Visit(FieldVisitor& v) override;

    bool overflow = true;

protected:
    void FitTo(CapsuleCollider2D& collider, const Rect& rect) override;
};

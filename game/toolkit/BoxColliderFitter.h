// BoxColliderFitter: keeps a 2D box collider covering the object's UI rectangle.
#pragma once

#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/toolkit/ColliderFitter.h"

class BoxColliderFitter : public ColliderFitter<BoxCollider2D> {
    LOODASH_COMPONENT("BoxColliderFitter")

public:
    void Visit(FieldVisitor& v) override;

protected:
    void FitTo(BoxCollider2D& collider, const Rect& rect) override;
};

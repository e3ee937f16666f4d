// CapsuleColliderFitter: size along the capsule's own axis.
#include "game/toolkit/CapsuleColliderFitter.h"

#include "engine/reflect/ComponentRegistry.h"

// Centres the capsule on the rectangle and sizes it, stretching the axis given by the collider's
// direction.
LOODASH_REGISTER_COMPONENT(CapsuleColliderFitter);

void CapsuleColliderFitter::Visit(FieldVisitor& v) {
    v("capsuleCollider", collider_);
    v("uiRect", uiRect_);
    v("overflow", overflow);
}

void CapsuleColliderFitter::FitTo(CapsuleCollider2D& collider, const Rect& rect) {
    collider.SetOffset(rect.center());
    Vector2 size = rect.size();
    // A horizontal capsule on a 100 x 40 rectangle becomes 140 x 40: the round ends take 20 each,
    // leaving 100 straight.
    if (overflow) {
        if (collider.direction() == CapsuleDirection2D::Horizontal)
            size.x += rect.height;
        else
            size.y += rect.width;
    }
    collider.SetSize(size);
}

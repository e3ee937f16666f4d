// BoxColliderFitter: the box takes the rectangle's centre and size.
#include "game/toolkit/BoxColliderFitter.h"

#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(BoxColliderFitter);

void BoxColliderFitter::Visit(FieldVisitor& v) {
    v("boxCollider", collider_);
    v("uiRect", uiRect_);
}

void BoxColliderFitter::FitTo(BoxCollider2D& collider, const Rect& rect) {
    collider.SetOffset(rect.center());
    collider.SetSize(rect.size());
}

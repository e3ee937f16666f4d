// CircleColliderFitter: centre of the rectangle, half its shorter side.
#include "game/toolkit/CircleColliderFitter.h"

#include <algorithm>

#include "engine/reflect/ComponentRegistry.h"

// Centres the circle on the rectangle and derives its radius from the sides.
LOODASH_REGISTER_COMPONENT(CircleColliderFitter);

void CircleColliderFitter::Visit(FieldVisitor& v) {
    v("boxCollider", collider_);
    v("uiRect", uiRect_);
}

void CircleColliderFitter::FitTo(CircleCollider2D& collider, const Rect& rect) {
    collider.SetOffset(rect.center());
    // The shorter side keeps the circle inside: 100 x 40 gives radius 20.
    collider.SetRadius(std::min(rect.width, rect.height) * 0.5f);
}

// Colour, hit test and screen placement shared by the drawable UI components.
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"

void Graphic::Visit(FieldVisitor& v) {
    v("color", color_);
    v("raycastTarget", raycastTarget_);
}

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    // A flattened element (a popup scaling up from zero) covers nothing.
    Vector3 scale = rt->lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    Vector3 local = rt->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    return rt->rect().Contains({local.x, local.y});
}

SpritePlacement Graphic::PlacementOf(const RectTransform& rt) {
    auto corners = rt.GetWorldCorners();  // lower left, upper left, upper right, lower right
    Vector2 origin = corners[0];
    return {origin, Vector2(corners[3]) - origin, Vector2(corners[1]) - origin};
}

SpritePlacement Graphic::ScreenPlacement() const {
    RectTransform* rt = rectTransform();
    return rt ? PlacementOf(*rt) : SpritePlacement{};
}

// SkinScrollView: following the finger and clamping the content.
#include "game/ui/SkinScrollView.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"

// Turns drags and wheel turns into a clamped vertical offset of the content. Pointer events only
// start and stop a drag; Update measures the movement each frame, and both inputs meet in
// ScrollBy, which converts screen pixels to layout units.
LOODASH_REGISTER_COMPONENT(SkinScrollView);

void SkinScrollView::Visit(FieldVisitor& v) {
    v("content", content);
    v.state("dragging", dragging);
}

void SkinScrollView::OnPointerDown(const PointerEventData& eventData) {
    dragging = true;
    lastY = eventData.position.y;
}

void SkinScrollView::OnPointerUp(const PointerEventData&) {
    dragging = false;
}

void SkinScrollView::OnScroll(const PointerEventData& eventData) {
    // The sign is flipped: a delta of -1 becomes +160 pixels and moves the content up.
    ScrollBy(-eventData.scrollDelta.y * kNotchPixels);
}

void SkinScrollView::OnDisable() {
    // Ends the drag here too, so the view does not resume it when enabled again.
    dragging = false;
}

void SkinScrollView::Update() {
    if (!dragging || !Input::GetMouseButton(0)) return;
    const float y = Input::mousePosition().y;
    ScrollBy(y - lastY);
    lastY = y;
}

void SkinScrollView::ScrollBy(float screenPixels) {
    auto* view = dynamic_cast<RectTransform*>(transform());
    const float scale = PixelsPerUnit();
    if (!content || !view || scale <= 0.0f) return;
    // The floor of 0 keeps the clamp range valid when the content is shorter than the view: 500 in
    // 800 gives 0, not -300.
    const float bottom = std::max(0.0f, content->rect().height - view->rect().height);
    Vector2 position = content->anchoredPosition();
    // At scale 0.5, a 50-pixel move shifts the content by 100 units.
    position.y = std::clamp(position.y + screenPixels / scale, 0.0f, bottom);
    content->SetAnchoredPosition(position);
}

// The canvas may be scaled to the screen, so finger pixels and layout units differ.
float SkinScrollView::PixelsPerUnit() const {
    auto* view = dynamic_cast<RectTransform*>(transform());
    // Zero means no usable scale; ScrollBy then returns before dividing by it.
    if (!view || view->rect().height <= 0.0f) return 0.0f;
    auto corners = view->GetWorldCorners();
    return (corners[1].y - corners[0].y) / view->rect().height;
}

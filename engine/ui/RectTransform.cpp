// Anchored layout of UI rectangles and the dimension-change notice.
#include "engine/ui/RectTransform.h"

#include <memory>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/CallbackGuard.h"
#include "engine/ui/UIBehaviour.h"

// Layout flows from parent to child: LayoutIn turns the anchor settings and the parent's rectangle
// into a local position, tells listeners about a new size, then hands its own rectangle down to
// its children. Moves made directly on the Transform are noticed by comparing the local position
// with the one the last layout wrote, and are folded back into the anchored position. Setters edit
// through Change, which lays out before and after, so such a move is not measured against the new
// settings. Sizes are not cached but computed from the chain of parents.
LOODASH_REGISTER_COMPONENT(RectTransform);

namespace {
// A size of 100 by 40 with pivot (0.5, 0.5) starts at (-50, -20), which puts the pivot at the
// origin.
Rect RectAroundPivot(Vector2 size, Vector2 pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Exact, so that only a real change lays the tree out again.
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

float& Along(Vector2& v, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}
}  // namespace

RectTransform* RectTransform::Ensure(GameObject* object) {
    if (auto* existing = dynamic_cast<RectTransform*>(object->transform())) return existing;
    // The object takes ownership of the new transform, so the pointer is read back from it
    // afterwards.
    object->ReplaceTransform(std::make_unique<RectTransform>());
    return static_cast<RectTransform*>(object->transform());
}

void RectTransform::Visit(FieldVisitor& v) {
    Transform::Visit(v);
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("anchoredPosition", anchoredPosition_);
    v("sizeDelta", sizeDelta_);
}

template <class Apply>
void RectTransform::Change(Apply apply) {
    Rect parentRect = ParentRect();
    // Settles moves made through the Transform, here and below, against the layout they were
    // made in, before that layout changes.
    LayoutIn(parentRect);
    apply(parentRect);
    LayoutIn(parentRect);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    if (Same(anchor, anchorMin_)) return;
    Change([&](const Rect&) { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (Same(anchor, anchorMax_)) return;
    Change([&](const Rect&) { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (Same(pivot, pivot_)) return;
    Change([&](const Rect&) { pivot_ = pivot; });
}

Vector2 RectTransform::anchoredPosition() const {
    return AnchoredPositionIn(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Compares with the getter, not the field, because a move through the Transform may not have
    // reached the field yet.
    if (Same(position, anchoredPosition())) return;
    Change([&](const Rect&) { anchoredPosition_ = position; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (Same(sizeDelta, sizeDelta_)) return;
    Change([&](const Rect&) { sizeDelta_ = sizeDelta; });
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    Change([&](const Rect&) {
        // The first layout in Change has folded in any move, so the field is current here. The
        // upper corner stays put: with sizeDelta 100, pivot 0.5 and position 0, raising the offset
        // from -50 to -30 gives sizeDelta 80 and position 10, and 10 + 40 is still 50.
        Vector2 shift = offset - (anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_));
        sizeDelta_ -= shift;
        anchoredPosition_ += Vector2::Scale(shift, Vector2::one() - pivot_);
    });
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Change([&](const Rect&) {
        Vector2 shift =
            offset - (anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_));
        sizeDelta_ += shift;
        // The lower corner stays put, since the pivot moves by only its own fraction of the
        // growth.
        anchoredPosition_ += Vector2::Scale(shift, pivot_);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Change([&](const Rect& parentRect) {
        Vector2 parentSize = parentRect.size();
        Vector2 anchorSpan = anchorMax_ - anchorMin_;
        // In a parent 400 wide, anchors at 0.25 and 0.75 span 200, so a size of 150 stores -50.
        Along(sizeDelta_, axis) = size - Along(parentSize, axis) * Along(anchorSpan, axis);
    });
}

Rect RectTransform::rect() const {
    return RectAroundPivot(SizeIn(ParentRect()), pivot_);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0.0f}), TransformPoint({r.xMin(), r.yMax(), 0.0f}),
            TransformPoint({r.xMax(), r.yMax(), 0.0f}), TransformPoint({r.xMax(), r.yMin(), 0.0f})};
}

void RectTransform::Layout() {
    LayoutIn(ParentRect());
}

// Recurses through rect() up to the first parent that is not a RectTransform.
Rect RectTransform::ParentRect() const {
    auto* parentElement = dynamic_cast<const RectTransform*>(parent());
    return parentElement ? parentElement->rect() : Rect();
}

Vector2 RectTransform::SizeIn(const Rect& parentRect) const {
    return Vector2::Scale(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Vector2 RectTransform::AnchorPointIn(const Rect& parentRect) const {
    Vector2 low = parentRect.min() + Vector2::Scale(parentRect.size(), anchorMin_);
    Vector2 high = parentRect.min() + Vector2::Scale(parentRect.size(), anchorMax_);
    // For a parent from -200 to 200, anchors 0.25 and 0.75 with pivot 0.25 give -100 + 200 * 0.25
    // = -50.
    return low + Vector2::Scale(high - low, pivot_);
}

bool RectTransform::MovedThroughTransform() const {
    Vector3 local = localPosition();
    // Compared exactly, since LayoutIn keeps the very values it writes; a change of z alone is not
    // a move.
    return local.x != laidOutPosition_.x || local.y != laidOutPosition_.y;
}

Vector2 RectTransform::AnchoredPositionIn(const Rect& parentRect) const {
    if (!MovedThroughTransform()) return anchoredPosition_;
    // A move is relative to the layout in force when it was made: the last one, unless the
    // element has changed parent since.
    Vector2 anchorPoint =
        parent() == laidOutParent_ ? laidOutAnchorPoint_ : AnchorPointIn(parentRect);
    Vector3 local = localPosition();
    return Vector2{local.x, local.y} - anchorPoint;
}

void RectTransform::LayoutIn(const Rect& parentRect) {
    // Must come first: it reads the laid-out values that the next lines overwrite.
    anchoredPosition_ = AnchoredPositionIn(parentRect);
    laidOutAnchorPoint_ = AnchorPointIn(parentRect);
    laidOutParent_ = parent();
    laidOutPosition_ = laidOutAnchorPoint_ + anchoredPosition_;
    SetLocalPosition({laidOutPosition_.x, laidOutPosition_.y, localPosition().z});
    NotifyIfResized(SizeIn(parentRect));

    // A listener may have resized us, so the children get the rectangle as it is now.
    Rect own = RectAroundPivot(SizeIn(parentRect), pivot_);
    for (int i = 0; i < childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->LayoutIn(own);
}

void RectTransform::NotifyIfResized(Vector2 size) {
    // The first layout only records a size to compare with, so it notifies nobody.
    if (!hasNotifiedSize_) {
        notifiedSize_ = size;
        hasNotifiedSize_ = true;
        return;
    }
    if (size.x == notifiedSize_.x && size.y == notifiedSize_.y) return;
    // An inactive element hears of the change in the first layout after it is active again.
    if (!gameObject()->activeInHierarchy()) return;
    // Stored before the listeners run, so a layout they trigger at this same size does not notify
    // again.
    notifiedSize_ = size;
    NotifyDimensionsChange();
}

void RectTransform::NotifyDimensionsChange() {
    const auto& components = gameObject()->components();
    // Listeners may add components, so walk by index.
    for (size_t i = 0; i < components.size(); ++i) {
        auto* listener = dynamic_cast<UIBehaviour*>(components[i].get());
        if (!listener || !listener->isActiveAndEnabled()) continue;
        GuardCallback(listener, "OnRectTransformDimensionsChange",
                      [listener] { listener->OnRectTransformDimensionsChange(); });
    }
}

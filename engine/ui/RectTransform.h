// RectTransform: the placement of a UI element — a rectangle that follows its parent's
// rectangle through anchors. The anchors (fractions of the parent rectangle, 0..1) mark an
// anchor box; `sizeDelta` is how much larger than that box this rectangle is, and
// `anchoredPosition` is where its pivot sits relative to the anchor point. Equal anchors give
// a fixed size; different anchors stretch with the parent.
// The x and y of the local position follow from that layout; moving the element through the
// Transform (SetPosition, tweens) moves its anchored position with it. Under a screen-space
// canvas, world coordinates are logical screen pixels.
#pragma once

#include <array>

#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Transform.h"

class RectTransform : public Transform {
    LOODASH_COMPONENT("RectTransform")

public:
    enum class Axis { Horizontal, Vertical };

    // The object's RectTransform; a plain Transform is swapped for one, keeping placement
    // and family (as adding a UI component does). Pointers to the old Transform go stale.
    static RectTransform* Ensure(GameObject* object);

    void Visit(FieldVisitor& visitor) override;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    // The point the element is placed and rotated about, as a fraction of its own rectangle.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 sizeDelta);
    // The lower-left / upper-right corner relative to the lower-left / upper-right anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 offset);
    // Sets the width or height, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in its own space: the pivot is the origin.
    Rect rect() const;
    // Corners in world space (screen pixels under a screen-space canvas), in the order
    // lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetWorldCorners() const;

    // Places this element and everything below it from the parent's current rectangle, and
    // tells the components of every element whose size changed. The canvases run it every
    // frame; the setters above run it for their own element.
    void Layout();

private:
    // The parent's rectangle, or an empty one at the parent's origin when the parent is not
    // a UI element.
    Rect ParentRect() const;
    Vector2 SizeIn(const Rect& parentRect) const;
    // Where the pivot sits when the anchored position is zero, in the parent's space.
    Vector2 AnchorPointIn(const Rect& parentRect) const;
    Vector2 AnchoredPositionIn(const Rect& parentRect) const;
    bool MovedThroughTransform() const;
    // Applies `apply(parentRect)` to the settings between two layouts.
    template <class Apply>
    void Change(Apply apply);
    void LayoutIn(const Rect& parentRect);
    void NotifyIfResized(Vector2 size);
    void NotifyDimensionsChange();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    // The local x, y the last layout wrote (a different value means someone moved us), and
    // the anchor point and parent it was written for.
    Vector2 laidOutPosition_;
    Vector2 laidOutAnchorPoint_;
    const Transform* laidOutParent_ = nullptr;
    Vector2 notifiedSize_;
    bool hasNotifiedSize_ = false;
};

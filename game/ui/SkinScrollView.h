// SkinScrollView: lets the shop's grid scroll. A drag that starts on the view (not on a button)
// moves `content` vertically with the finger, kept between its top and its bottom edge. The
// header is drawn over the view, so entries scrolled past the top slide under it. The mouse
// wheel over the view scrolls it too, kNotchPixels of screen per notch.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

class SkinScrollView : public UIBehaviour,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public ScrollHandler {
    LOODASH_COMPONENT("SkinScrollView")

public:
    static constexpr float kNotchPixels = 160.0f;

    void Visit(FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    // Turning the wheel towards the player shows what lies below, as in every list.
    void OnScroll(const PointerEventData& eventData) override;

    // Moves the content by `screenPixels` (positive: up, showing what lies below).
    void ScrollBy(float screenPixels);

private:
    float PixelsPerUnit() const;

    Ref<RectTransform> content;
    bool dragging = false;
    float lastY = 0.0f;
};

// Button: runs its onClick listeners when the primary pointer clicks it (pressed and released
// on it) while it is interactable, active and enabled. It takes presses itself, so handlers
// on objects above it do not get them, and tints its target graphic (by default the graphic
// on its own object) while pressed or not interactable.
#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIBehaviour.h"

class Button : public UIBehaviour,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
    LOODASH_COMPONENT("Button")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    ActionList<>& onClick() { return onClick_; }
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic);
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void ApplyTint();

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Color pressedColor_{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor_{0.784f, 0.784f, 0.784f, 0.502f};
    ActionList<> onClick_;
    bool pressed_ = false;
};

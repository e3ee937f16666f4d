// Button clicks and the press / disabled tint.
#include "engine/ui/Button.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Two flags, pressed and interactable, decide one tint that is pushed to the target graphic.
// Pointer-down and pointer-up only move the pressed flag and recolour; listeners run from the
// click alone, which tests the interactable and enabled state itself.
LOODASH_REGISTER_COMPONENT(Button);

void Button::Visit(FieldVisitor& v) {
    v("interactable", interactable_);
    v("targetGraphic", targetGraphic_);
    v("pressedColor", pressedColor_);
    v("disabledColor", disabledColor_);
}

void Button::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    // A disabled button is skipped when the release is sent, so a press left set here would still
    // show after enabling.
    pressed_ = false;
    if (targetGraphic_) targetGraphic_->SetStateTint(Color::white());
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // Nothing else would take the tint off the old graphic once the reference moves on.
    if (targetGraphic_) targetGraphic_->SetStateTint(Color::white());
    targetGraphic_ = graphic;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !interactable_ || !isActiveAndEnabled()) return;
    onClick_.Invoke();
}

void Button::ApplyTint() {
    if (!targetGraphic_) return;
    // Not interactable wins over pressed.
    Color tint = !interactable_ ? disabledColor_ : (pressed_ ? pressedColor_ : Color::white());
    targetGraphic_->SetStateTint(tint);
}

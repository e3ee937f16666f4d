// AnimatedButton: the press, release and click steps.
#include "game/menukit/AnimatedButton.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/services/SoundManager.h"

// Handles a button's pointer events: a press squashes the transform and sets `isCLicked`, a
// release undoes both, and a click goes through Press to the sound and the listeners. Clicks don't
// read `isCLicked`, so Press also works without a pointer.
LOODASH_REGISTER_COMPONENT(AnimatedButton);

namespace {
// Divides by the pressed scale instead of assigning one, so a button of scale 2 goes to 1.8 wide
// and back to 2.
Vector3 Unsquashed(Vector3 scale) {
    const Vector3 pressed = AnimatedButton::kPressedScale;
    return {scale.x / pressed.x, scale.y / pressed.y, scale.z / pressed.z};
}
}  // namespace

void AnimatedButton::Visit(FieldVisitor& v) {
    v("interactable", interactable);
    v("tf", tf);
    v.state("isCLicked", isCLicked);
}

// Only the primary button presses: a right click neither squashes nor arms the button.
void AnimatedButton::OnPointerDown(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !interactable) return;
    if (tf && !isCLicked) tf->SetLocalScale(Vector3::Scale(tf->localScale(), kPressedScale));
    isCLicked = true;
}

void AnimatedButton::OnPointerUp(const PointerEventData& /*eventData*/) {
    if (!interactable) return;
    if (tf && isCLicked) tf->SetLocalScale(Unsquashed(tf->localScale()));
    isCLicked = false;
}

void AnimatedButton::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (interactable) Press();
}

void AnimatedButton::Press() {
    if (isActiveAndEnabled()) OnClickAction();
}

void AnimatedButton::OnClickAction() {
    // The sound is optional: without a SoundManager the listeners still run.
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound("Button", false, 0, 1);
    m_OnClick.Invoke();
}

// SwitchDoor: the one-time press that opens the door.
#include "game/draw/SwitchDoor.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

// The first touch by a "Player" spends the switch, and everything it does to the sprite and the
// door happens in that one call.
LOODASH_REGISTER_COMPONENT(SwitchDoor);

void SwitchDoor::Visit(FieldVisitor& v) {
    v("eTypeSwitch", eTypeSwitch);
    v("door", door);
    v("offSpr", offSpr);
    v("switchRender", switchRender);
    v("doorTargetPos", doorTargetPos);
    v.state("activation", activation);
}

void SwitchDoor::OnTriggerEnter2D(Collider2D* other) {
    if (activation || !other->gameObject()->CompareTag("Player")) return;
    TurnOff();
}

void SwitchDoor::TurnOff() {
    // Marked before the door check, so a switch without a door is used up too.
    activation = true;
    if (switchRender) switchRender->sprite = offSpr;
    if (!door) return;
    // Disabled before the slide starts, so the way is open at once, not 0.2 seconds later.
    if (auto* blocker = door->gameObject()->GetComponent<Collider2D>()) blocker->SetEnabled(false);
    Tweens::DOLocalMove(door, doorTargetPos, kDoorSlideSeconds).SetEase(Ease::Linear);
}

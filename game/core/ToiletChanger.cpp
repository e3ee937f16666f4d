// ToiletChanger: the slot resets and the "ChangeSkin" listener.
#include "game/core/ToiletChanger.h"

#include "engine/events/EventBus.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/core/eTypeCharacter.h"
#include "game/services/EventVariables.h"

// Puts a skeleton's slots back to their setup pose from two places, Start and the ChangeSkin
// listener, which reads the character type from the first element of the event's data group.
LOODASH_REGISTER_COMPONENT(ToiletChanger);

void ToiletChanger::Visit(FieldVisitor& v) {
    v("anim", anim);
}

void ToiletChanger::Start() {
    EventBus::Listen(
        EventVariables::ChangeSkin, [this] { ChangeSkin(); }, this);
    ResetSlots();
}

void ToiletChanger::ChangeSkin() {
    auto group = EventBus::ReadDataGroup(EventVariables::ChangeSkin);
    // A missing or empty group is ruled out before element 0 is read.
    if (group && !group->empty() && (*group)[0] == static_cast<int>(eTypeCharacter::Female))
        ResetSlots();
}

void ToiletChanger::ResetSlots() {
    if (anim) anim->skeleton().SetSlotsToSetupPose();
}

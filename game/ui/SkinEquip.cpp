// SkinEquip: the announcement, then the profile.
#include "game/ui/SkinEquip.h"

#include "engine/events/EventBus.h"
#include "game/core/UserConfig.h"
#include "game/services/EventVariables.h"

// Announces a skin choice, then stores it for its character type. The data group must be set
// before Emit, as listeners read it back by event name. While they run, Equipped can still return
// the former index.
void SkinEquip::Equip(eTypeCharacter type, int index) {
    EventBus::SetDataGroup(EventVariables::ChangeSkin, {static_cast<int>(type), index});
    EventBus::Emit(EventVariables::ChangeSkin);
    UserConfig& profile = UserConfig::Instance();
    if (type == eTypeCharacter::Female)
        profile.SetSkinFemaleUsing(index);
    else
        profile.SetSkinMaleUsing(index);
}

int SkinEquip::Equipped(eTypeCharacter type) {
    const UserConfig& profile = UserConfig::Instance();
    return type == eTypeCharacter::Female ? profile.SkinFemaleUsing() : profile.SkinMaleUsing();
}

// SkinChanger: the equipped skin's level name onto the skeleton.
#include "game/core/SkinChanger.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/UserConfig.h"

// Picks a skin in three steps, all inside Start: the character type chooses the equipped index
// from the profile, the index chooses a catalogue entry, and the idWin of that entry names the
// skin set on the skeleton.
LOODASH_REGISTER_COMPONENT(SkinChanger);

void SkinChanger::Visit(FieldVisitor& v) {
    v("eTypeCharacter", eTypeCharacter);
    v("skeletonAnimation", skeletonAnimation);
    v.state("wornSkin", wornSkin);
}

void SkinChanger::Start() {
    GameManager* manager = GameManager::Current();
    if (!skeletonAnimation || !manager || !manager->skinCatalog) return;
    const UserConfig& profile = UserConfig::Instance();
    const bool male = eTypeCharacter == ::eTypeCharacter::Male;
    const int index = male ? profile.SkinMaleUsing() : profile.SkinFemaleUsing();
    const auto& skins = manager->skinCatalog->SkinsOf(eTypeCharacter);
    // An empty list ends here as well, since index 0 is not below size 0.
    if (index < 0 || index >= static_cast<int>(skins.size())) {
        Debug::LogError("SkinChanger on '" + gameObject()->name() +
                        "': the catalogue has no skin " + std::to_string(index));
        return;
    }
    // wornSkin stays empty unless SetSkin reports success, so the visited state does not name a
    // skin that was not applied.
    if (skeletonAnimation->skeleton().SetSkin(skins[static_cast<size_t>(index)].idWin))
        wornSkin = skins[static_cast<size_t>(index)].idWin;
    skeletonAnimation->skeleton().SetToSetupPose();
}

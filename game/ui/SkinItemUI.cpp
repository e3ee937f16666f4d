// SkinItemUI: the entry's three parts, its two buttons and the in-use listener.
#include "game/ui/SkinItemUI.h"

#include <string>

#include "engine/base/Debug.h"
#include "engine/events/EventBus.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/core/UserConfig.h"
#include "game/services/EventVariables.h"
#include "game/ui/MenuServices.h"
#include "game/ui/MenuWiring.h"
#include "game/ui/SkinEquip.h"

// Shows one skin as purchasable, usable or in use, and passes presses on to the ad service and
// SkinEquip. Awake finds the three parts, Start hooks up their buttons and the skin event, and
// Init picks the part to show from the profile. Afterwards isUsing tells the event handler whether
// this entry has a mark to give up.
LOODASH_REGISTER_COMPONENT(SkinItemUI);

namespace {
// The range check guards the name table, because the type may be a raw integer taken from event
// data.
const char* TypeName(int type) {
    return type >= 0 && type < EnumNames<eTypeCharacter>::count
               ? EnumNames<eTypeCharacter>::names[type]
               : "?";
}
}  // namespace

void SkinItemUI::Visit(FieldVisitor& v) {
    v("eTypeCharacter", eTypeCharacter);
    v("id", id);
    v("buyObj", buyObj);
    v("useObj", useObj);
    v("usedObj", usedObj);
    v.state("useBtn", useBtn);
    v.state("buyBtn", buyBtn);
    v.state("isUsing", isUsing);
}

void SkinItemUI::Awake() {
    FindPart(buyObj, "Buy");
    FindPart(useObj, "Use");
    FindPart(usedObj, "Used");
}

void SkinItemUI::FindPart(Ref<GameObject>& part, const char* childName) {
    // A part already set is kept; the search by name only fills gaps.
    if (!part) part = MenuWiring::FindChild(transform(), childName);
}

void SkinItemUI::Start() {
    EventBus::Listen(
        EventVariables::ChangeSkin, [this] { ChangeSkin(); }, this);
    // This depends on Awake having filled the parts, since the buttons are components on them.
    useBtn = ButtonOf(useObj, "Use");
    buyBtn = ButtonOf(buyObj, "Buy");
    if (useBtn) useBtn->onClick().AddListener([this] { PressedUseBtn(); });
    if (buyBtn) buyBtn->onClick().AddListener([this] { PressedBuyBtn(); });
}

Ref<AnimatedButton> SkinItemUI::ButtonOf(const Ref<GameObject>& part, const char* childName) {
    AnimatedButton* button = part ? part->GetComponent<AnimatedButton>() : nullptr;
    if (!button)
        Debug::LogError("SkinItemUI '" + gameObject()->name() + "': no button on its '" +
                        childName + "' part");
    return button;
}

void SkinItemUI::Init() {
    if (!UserConfig::Instance().HasSkin(eTypeCharacter, id)) {
        ShowParts(true, false, false);
        return;
    }
    // Equipped is asked for this entry's own type, so equal ids in the two types do not mix.
    isUsing = SkinEquip::Equipped(eTypeCharacter) == id;
    ShowParts(false, !isUsing, isUsing);
}

void SkinItemUI::ShowParts(bool buy, bool use, bool used) {
    if (buyObj) buyObj->SetActive(buy);
    if (useObj) useObj->SetActive(use);
    if (usedObj) usedObj->SetActive(used);
}

// Nothing changes unless the ad was watched to the end.
void SkinItemUI::PressedBuyBtn() {
    MenuServices::ShowRewarded("BuyItem", [this] {
        UserConfig::Instance().UnLockSkin(eTypeCharacter, id);
        // The skin is unlocked first, then goes through the normal use path, so a newly won skin
        // is worn at once.
        PressedUseBtn();
    });
}

void SkinItemUI::PressedUseBtn() {
    // The entry marks itself before Equip sends the event, because its own handler leaves a
    // matching id alone and would not add the mark.
    ShowParts(false, false, true);
    isUsing = true;
    SkinEquip::Equip(eTypeCharacter, id);
}

// The entry that equipped the skin keeps its mark; entries of the other type are untouched.
void SkinItemUI::ChangeSkin() {
    // Only the marked entry has something to undo; the others already show their get or use
    // button.
    if (!isUsing) return;
    auto group = EventBus::ReadDataGroup(EventVariables::ChangeSkin);
    // Both the type and the index are read below, so a shorter group is ignored.
    if (!group || group->size() < 2) return;
    const int type = (*group)[0];
    const int index = (*group)[1];
    const int ownType = static_cast<int>(eTypeCharacter);
    Debug::Log(std::string(TypeName(type)) + " va " + TypeName(ownType) + " va " +
               std::to_string(id) + " va " + std::to_string(index));
    // If skin 2 is worn and 5 of the same type is equipped, entry 2 passes this test and returns
    // to its use button, while entry 5 stops here.
    if (type != ownType || index == id) return;
    isUsing = false;
    ShowParts(false, true, false);
}

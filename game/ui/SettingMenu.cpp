// SettingMenu: the toggles and their on/off pictures.
#include "game/ui/SettingMenu.h"

#include "engine/events/EventBus.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/core/UserConfig.h"
#include "game/menukit/UIManager.h"
#include "game/services/EventVariables.h"
#include "game/ui/MenuWiring.h"

// Keeps three on/off pictures in step with the flags in the user profile. The menu holds no copy
// of a flag: a press flips the profile's value, and the matching SetState method reads it back to
// choose the picture. Both the back button and the back key end in Hide, which leads to the main
// menu.
LOODASH_REGISTER_COMPONENT(SettingMenu);

namespace {
// With both objects set, exactly one of the pair is active; either may be left unset without
// affecting the other.
void ShowState(bool on, const Ref<GameObject>& onObject, const Ref<GameObject>& offObject) {
    if (onObject) onObject->SetActive(on);
    if (offObject) offObject->SetActive(!on);
}
}  // namespace

void SettingMenu::Visit(FieldVisitor& v) {
    PopupMenu::Visit(v);
    v("onMusic", onMusic);
    v("offMusic", offMusic);
    v("onSound", onSound);
    v("offSound", offSound);
    v("onVibrate", onVibrate);
    v("offVibrate", offVibrate);
}

void SettingMenu::Awake() {
    PopupMenu::Awake();
    MenuWiring::BindButton(*this, "BackBtn", [this] { PressedBackBtn(); });
    MenuWiring::BindButton(*this, "MusicBtn", [this] { PressedMusicBtn(); });
    MenuWiring::BindButton(*this, "SoundBtn", [this] { PressedSoundBtn(); });
    MenuWiring::BindButton(*this, "VibrateBtn", [this] { PressedVibrateBtn(); });
    MenuWiring::BindBackKey(*this, [this] { PressedBackBtn(); });
}

void SettingMenu::Show() {
    PopupMenu::Show();
    PopIn();
    // Pictures are read afresh on each show, so a flag changed while the menu was hidden is still
    // drawn correctly.
    SetStateSound();
    SetStateMusic();
    SetStateVibrate();
}

void SettingMenu::Hide() {
    PopupMenu::Hide();
    PopOut([] {
        // The manager is looked up when the callback runs, not when Hide is called, and the lambda
        // captures nothing from this menu. With no manager, the menu just closes.
        if (UIManager* manager = UIManager::Instance()) manager->ShowMainMenu();
    });
}

void SettingMenu::PressedBackBtn() {
    Hide();
}

void SettingMenu::PressedMusicBtn() {
    UserConfig& profile = UserConfig::Instance();
    profile.SetMusic(!profile.Music());
    // The flag is stored first, so the event carries the new value: with music on, SetMusic(false)
    // runs and then false is emitted.
    EventBus::Emit(EventVariables::ChangeMusic, profile.Music());
    SetStateMusic();
}

void SettingMenu::PressedSoundBtn() {
    UserConfig& profile = UserConfig::Instance();
    // Unlike the music toggle, this one emits no event itself.
    profile.SetSound(!profile.Sound());
    SetStateSound();
}

void SettingMenu::PressedVibrateBtn() {
    UserConfig& profile = UserConfig::Instance();
    profile.SetVibrate(!profile.Vibrate());
    SetStateVibrate();
}

void SettingMenu::SetStateMusic() {
    ShowState(UserConfig::Instance().Music(), onMusic, offMusic);
}
void SettingMenu::SetStateSound() {
    ShowState(UserConfig::Instance().Sound(), onSound, offSound);
}
void SettingMenu::SetStateVibrate() {
    ShowState(UserConfig::Instance().Vibrate(), onVibrate, offVibrate);
}

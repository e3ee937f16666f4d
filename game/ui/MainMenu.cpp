// MainMenu: the home screen's refresh and buttons.
#include "game/ui/MainMenu.h"

#include "engine/base/Application.h"
#include "engine/events/EventBus.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/UserConfig.h"
#include "game/menukit/UIManager.h"
#include "game/services/EventVariables.h"
#include "game/ui/MenuServices.h"
#include "game/ui/MenuWiring.h"
#include "game/ui/ProgressLostNotice.h"

// Shows the home screen for the running mode and leads from there into play. Start and Show both
// go through Init, which redraws everything from the game manager and the profile. Play and the
// two mode buttons meet in PlayWhileCovered behind a fade, the mode buttons after storing the new
// mode. A skin change arrives over the event bus and dresses the running mode's character.
LOODASH_REGISTER_COMPONENT(MainMenu);

namespace {
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
bool RopeModeLocked() {
    // The draw mode's best level decides: 14 is still locked, 15 opens the rope mode.
    return UserConfig::Instance().BestLevel() < MainMenu::kRopeModeUnlockLevel;
}
}  // namespace

void MainMenu::Visit(FieldVisitor& v) {
    UIMenu::Visit(v);
    v("levelTxt", levelTxt);
    v("characterDraw", characterDraw);
    v("characterRope", characterRope);
    v("noticeRopeMode", noticeRopeMode);
    v("lockRopeMode", lockRopeMode);
    v("btnRopeMode", btnRopeMode);
    v("btnDrawMode", btnDrawMode);
    v("animDrawMode", animDrawMode);
    v("animRopeMode", animRopeMode);
    v("btnLevelList", btnLevelList);
}

void MainMenu::Awake() {
    UIMenu::Awake();
    MenuWiring::BindButton(*this, "PlayBtn", [this] { PressedPlayBtn(); });
    MenuWiring::BindButton(*this, "SettingBtn", [this] { PressedSettingBtn(); });
    MenuWiring::BindButton(*this, "SkinBtn", [this] { PressedSkinBtn(); });
    MenuWiring::BindButton(*this, "RopeModeBtn", [this] { PressedRopeModeBtn(); });
    MenuWiring::BindButton(*this, "DrawModeBtn", [this] { PressedDrawModeBtn(); });
    MenuWiring::BindButton(*this, "LevelListBtn", [this] { PressedLevelListBtn(); });
    // In the desktop window the key offers to quit; elsewhere it only keeps the menus hidden
    // below from hearing it.
    MenuWiring::BindBackKey(*this, [] {
        if (Application::offersQuit()) UIManager::Instance()->ShowQuitMenu();
    });
}

void MainMenu::Start() {
    UIMenu::Start();
    Init();
    ProgressLostNotice::ShowIfProgressLost(transform()->parent());
    // The listener takes no arguments; ChangeSkin reads the event's data back from the bus.
    EventBus::Listen(
        EventVariables::ChangeSkin, [this] { ChangeSkin(); }, this);
}

void MainMenu::Show() {
    UIMenu::Show();
    Init();
}

void MainMenu::Init() {
    const Mode mode = MenuServices::RunningMode();
    if (levelTxt)
        levelTxt->SetText("Level " + std::to_string(MenuServices::CurrentLevel(mode)) + "/" +
                          std::to_string(MenuServices::LastLevel(mode)));
    // Uses the mode read above, so the text and the visible parts agree even if the mode was
    // changed while this menu was hidden.
    ShowModeParts(mode);
    MenuServices::WearSkin(characterDraw.get(), 0, UserConfig::Instance().SkinMaleUsing());
    SetActive(lockRopeMode, RopeModeLocked());
}

// The level list only holds draw levels, so it is offered in the draw mode alone.
void MainMenu::ShowModeParts(Mode mode) {
    const bool draw = mode == Mode::DrawPee;
    SetActive(animDrawMode, draw);
    SetActive(btnRopeMode, draw);
    SetActive(btnLevelList, draw);
    SetActive(animRopeMode, !draw);
    SetActive(btnDrawMode, !draw);
}

void MainMenu::PressedPlayBtn() {
    MenuServices::Fade([this] { PlayWhileCovered(); });
}

void MainMenu::PlayWhileCovered() {
    // Tested before hiding: when the current level is past the last one there is nothing to load,
    // so the transition menu comes up and this menu is not hidden here.
    if (MenuServices::IsModeFinished(MenuServices::RunningMode())) {
        UIManager::Instance()->ShowTransitionModeMenu();
        return;
    }
    // All three steps run inside the fade's callback, so the change from menu to level is not
    // seen.
    Hide();
    GameManager::Instance()->LoadLevel();
    UIManager::Instance()->ShowIngameMenu();
}

void MainMenu::PressedSettingBtn() {
    UIManager::Instance()->ShowSettingMenu();
}

void MainMenu::PressedSkinBtn() {
    Hide();
    UIManager::Instance()->ShowSkinMenu();
}

void MainMenu::PressedLevelListBtn() {
    UIManager::Instance()->ShowLevelMenu();
}

void MainMenu::PressedRopeModeBtn() {
    // Drops the hide left over from an earlier press. With presses at 0 s and 1.5 s, the first
    // timer would otherwise remove the notice at 2 s, not at 3.5 s. It must run before the new
    // Invoke, which it would cancel too.
    CancelInvoke();
    if (RopeModeLocked()) {
        SetActive(noticeRopeMode, true);
        Invoke([this] { HideNoticeRopeMode(); }, kNoticeSeconds);
        return;
    }
    SwitchMode(Mode::RopeRescue, characterRope.get());
}

void MainMenu::PressedDrawModeBtn() {
    SwitchMode(Mode::DrawPee, characterDraw.get());
}

void MainMenu::SwitchMode(Mode mode, SkeletonGraphic* character) {
    // The mode is stored first because PlayWhileCovered asks for the running mode once the screen
    // is covered, and both its finished check and the level it starts depend on that. The parts
    // and the skin change before the fade is requested.
    MenuServices::SetRunningMode(mode);
    ShowModeParts(mode);
    // Both characters take the same chosen index from the profile, so a mode switch keeps the
    // player's skin.
    MenuServices::WearSkin(character, 0, UserConfig::Instance().SkinMaleUsing());
    MenuServices::Fade([this] { PlayWhileCovered(); });
}

void MainMenu::ChangeSkin() {
    auto group = EventBus::ReadDataGroup(EventVariables::ChangeSkin);
    // The data is a skin type followed by an index. {0, 3} dresses the character in skin 3, while
    // {1, 3} is ignored because this menu wears type 0 only. The size is tested before either
    // element is read.
    if (!group || group->size() < 2 || (*group)[0] != 0) return;
    // The other mode's character is left as it is; SwitchMode dresses it when that mode is chosen.
    const bool rope = MenuServices::RunningMode() == Mode::RopeRescue;
    MenuServices::WearSkin(rope ? characterRope.get() : characterDraw.get(), 0, (*group)[1]);
}

void MainMenu::HideNoticeRopeMode() {
    SetActive(noticeRopeMode, false);
}

// TransitionModeMenu: the pop-in, the two exits and what each does afterwards.
#include "game/ui/TransitionModeMenu.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/core/GameManager.h"
#include "game/menukit/UIManager.h"
#include "game/ui/MenuServices.h"
#include "game/ui/MenuWiring.h"

LOODASH_REGISTER_COMPONENT(TransitionModeMenu);

namespace {
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
void Deactivate(const Ref<UIMenu>& menu) {
    if (menu) menu->gameObject()->SetActive(false);
}
}  // namespace

void TransitionModeMenu::Visit(FieldVisitor& v) {
    UIMenu::Visit(v);
    v("popup", popup);
    v("bg", bg);
    v("iconRopeMode", iconRopeMode);
    v("iconDrawMode", iconDrawMode);
    v("btnDrawMode", btnDrawMode);
    v("btnRopeMode", btnRopeMode);
    v.state("exiting", exiting);
}

void TransitionModeMenu::Awake() {
    UIMenu::Awake();
    MenuWiring::BindButton(*this, "HomeBtn", [this] { PressedHomeBtn(); });
    MenuWiring::BindButton(*this, "PlayDrawModeBtn", [this] { PressedPlayBtn(); });
    MenuWiring::BindButton(*this, "PlayRopeModeBtn", [this] { PressedPlayBtn(); });
    MenuWiring::BindBackKey(*this, [this] { PressedHomeBtn(); });
}

void TransitionModeMenu::Show() {
    UIMenu::Show();
    exiting = false;
    if (bg) {
        bg->SetColor(Color(0, 0, 0, 0));
        Tweens::DOFade(bg.get(), kDimAlpha, 0.25f).SetEase(Ease::Linear);
    }
    if (popup) {
        popup->SetLocalScale(Vector3::zero());
        Tweens::DOScale(popup.get(), Vector3::one(), 0.5f).SetEase(Ease::OutBack);
    }
    const Mode mode = MenuServices::RunningMode();
    const bool rope = mode == Mode::RopeRescue;
    Debug::Log(rope ? "RopeRescue" : "DrawPee");
    SetActive(iconRopeMode, rope);
    SetActive(iconDrawMode, !rope);
    SetActive(btnDrawMode, rope && !MenuServices::IsModeFinished(Mode::DrawPee));
    SetActive(btnRopeMode, !rope && !MenuServices::IsModeFinished(Mode::RopeRescue));
}

void TransitionModeMenu::PressedHomeBtn() {
    Exit([this] { GoHome(); });
}

void TransitionModeMenu::PressedPlayBtn() {
    Exit([this] { PlayOtherMode(); });
}

// One exit per show: a second tap while the panel shrinks would act twice.
void TransitionModeMenu::Exit(std::function<void()> then) {
    if (exiting) return;
    exiting = true;
    if (bg) Tweens::DOFade(bg.get(), 0.0f, 0.1f).SetEase(Ease::Linear);
    if (!popup) {
        then();
        return;
    }
    Tweens::DOScale(popup.get(), Vector3::zero(), 0.25f)
        .SetEase(Ease::InBack)
        .OnComplete(std::move(then));
}

// The bar and the end-of-level menus are hidden by deactivation alone, so hiding and
// deactivating them are the same here.
void TransitionModeMenu::CloseMenus() {
    UIManager* manager = UIManager::Instance();
    gameObject()->SetActive(false);
    for (const Ref<UIMenu>* menu : {&manager->ingameMenu, &manager->winMenu, &manager->loseMenu})
        Deactivate(*menu);
}

// The level that ran stays loaded until the next load.
void TransitionModeMenu::GoHome() {
    CloseMenus();
    UIManager::Instance()->ShowMainMenu();
}

// The main menu may be underneath (play from home); the level must not sit behind it.
void TransitionModeMenu::PlayOtherMode() {
    CloseMenus();
    if (UIMenu* home = UIManager::Instance()->mainMenu.get()) home->Hide();
    const bool rope = MenuServices::RunningMode() == Mode::RopeRescue;
    MenuServices::SetRunningMode(rope ? Mode::DrawPee : Mode::RopeRescue);
    GameManager::Instance()->LoadLevel();
    UIManager::Instance()->ShowIngameMenu();
}

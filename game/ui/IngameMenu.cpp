// IngameMenu: the bar's buttons.
#include "game/ui/IngameMenu.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/draw/LevelController.h"
#include "game/menukit/UIManager.h"
#include "game/rope/LevelController.h"
#include "game/services/SoundManager.h"
#include "game/ui/MenuServices.h"
#include "game/ui/MenuWiring.h"

// Runs the bar shown during play and turns its buttons into level changes. Home, skip and replay
// first ask CanControlUI, then go through MenuServices for the fade or the ad, and GameManager
// does the loading. The level number lives in the profile, so the bar only writes it out on each
// show and after a skip.
LOODASH_REGISTER_COMPONENT(IngameMenu);

void IngameMenu::Visit(FieldVisitor& v) {
    UIMenu::Visit(v);
    v("levelTxt", levelTxt);
    v("ui", ui);
}

void IngameMenu::Awake() {
    UIMenu::Awake();
    MenuWiring::BindButton(*this, "BackBtn", [this] { PressedBackBtn(); });
    MenuWiring::BindButton(*this, "HintBtn", [this] { PressedHintBtn(); });
    MenuWiring::BindButton(*this, "SkipBtn", [this] { PressedSkipBtn(); });
    MenuWiring::BindButton(*this, "ReplayBtn", [this] { PressedReplayBtn(); });
    MenuWiring::BindButton(*this, "ActiveUIBtn", [this] { PressedActiveUI(); });
    MenuWiring::BindBackKey(*this, [this] { PressedBackBtn(); });
}

void IngameMenu::Show() {
    UIMenu::Show();
    // The number is read from the profile, so whoever shows the bar must have stored the new level
    // first; loading that level may come afterwards.
    WriteLevel(MenuServices::CurrentLevel(MenuServices::RunningMode()));
}

void IngameMenu::PressedBackBtn() {
    if (!MenuServices::CanControlUI()) return;
    MenuServices::Fade([this] {
        if (SoundManager* sound = SoundManager::instance.get()) sound->StopSoundMedium();
        GameManager::Instance()->RecycleLevel();
        Hide();
        UIManager::Instance()->ShowMainMenu();
    });
}

void IngameMenu::PressedHintBtn() {
    MenuServices::ShowRewarded("HintLevel", [] {
        MenuServices::PlaySound("Hint");
        ShowLevelHint();
    });
}

// Two classes share the name LevelController. The rope mode finds the one in its own namespace
// through Current(), while the draw mode casts the manager's current level to the global one. If
// no matching level is there, nothing happens.
void IngameMenu::ShowLevelHint() {
    GameManager* game = GameManager::Instance();
    if (game->mode == Mode::RopeRescue) {
        if (auto* rope = RopeRescue::LevelController::Current()) rope->ActiveHint(true);
    } else if (auto* level = dynamic_cast<LevelController*>(game->currentLevel.get())) {
        level->ActiveHint(true);
    }
}

void IngameMenu::PressedSkipBtn() {
    if (!MenuServices::CanControlUI()) return;
    MenuServices::ShowRewarded("SkipLevel", [this] { SkipLevel(); });
}

void IngameMenu::SkipLevel() {
    const Mode mode = MenuServices::RunningMode();
    const int next = MenuServices::CurrentLevel(mode) + 1;
    // Stored before the check below, because IsModeFinished reads the number back from the
    // profile. Skipping level 7 stores 8 and the text changes to 8 before the fade begins.
    MenuServices::SetCurrentLevel(mode, next);
    WriteLevel(next);
    // Past the last level there is nothing left to load, so the transition menu takes over and no
    // fade starts here.
    if (MenuServices::IsModeFinished(mode)) {
        UIManager::Instance()->ShowTransitionModeMenu();
        return;
    }
    MenuServices::Fade([] { GameManager::Instance()->LoadLevel(); });
}

void IngameMenu::PressedReplayBtn() {
    if (!MenuServices::CanControlUI()) return;
    // The fade hangs on the ad's close action, so the level is reloaded after the ad rather than
    // behind it.
    MenuServices::ShowInterstitial(
        "ReplayLevel", [] { MenuServices::Fade([] { GameManager::Instance()->LoadLevel(); }); });
}

void IngameMenu::PressedActiveUI() {
    if (ui) ui->SetActive(!ui->activeSelf());
}

void IngameMenu::WriteLevel(int level) {
    if (levelTxt) levelTxt->SetText("Level " + std::to_string(level));
}

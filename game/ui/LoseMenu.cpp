// LoseMenu: the lose screen's show and buttons.
#include "game/ui/LoseMenu.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/menukit/UIManager.h"
#include "game/ui/MenuServices.h"
#include "game/ui/MenuWiring.h"

// Presents a lost level and offers replay or a paid skip. Both end in the inherited
// PlayCurrentLevel under a fade; skip first moves the profile on by one level. Home and the back
// key are bound by the base Awake.
LOODASH_REGISTER_COMPONENT(LoseMenu);

void LoseMenu::Awake() {
    EndOfLevelMenu::Awake();
    MenuWiring::BindButton(*this, "ReplayBtn", [this] { PressedReplayBtn(); });
    MenuWiring::BindButton(*this, "SkipBtn", [this] { PressedSkipBtn(); });
}

void LoseMenu::Show() {
    UIMenu::Show();
    MenuServices::PlaySound("Lose");
    PopIn();
    MenuServices::ShowInterstitial("LoseLevel", nullptr);
}

void LoseMenu::PressedReplayBtn() {
    MenuServices::Fade([this] { PlayCurrentLevel(); });
}

void LoseMenu::PressedSkipBtn() {
    MenuServices::ShowRewarded("SkipLose", [this] { SkipLevel(); });
}

void LoseMenu::SkipLevel() {
    const Mode mode = MenuServices::RunningMode();
    // Must precede the check, which reads the number back: a skip on level 7 stores 8, and
    // PlayCurrentLevel then goes on with 8.
    MenuServices::SetCurrentLevel(mode, MenuServices::CurrentLevel(mode) + 1);
    if (MenuServices::IsModeFinished(mode)) {
        UIManager::Instance()->ShowTransitionModeMenu();
        return;
    }
    MenuServices::Fade([this] { PlayCurrentLevel(); });
}

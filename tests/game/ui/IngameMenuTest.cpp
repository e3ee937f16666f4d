// The in-game bar: the guard while a move is committed, skip at the last level, replay
// without an interstitial, home, and the toggle.
#include "game/rope/LevelController.h"
#include "game/ui/IngameMenu.h"

#include "tests/game/ui/MenuFixture.h"

// Presses the buttons of the in-game bar over a running level and checks the level, the profile
// and the ads. A rewarded skip or hint has three stages: RewardReady makes an ad available, Click
// asks for it, and GrantReward reports it watched, which is when the effect is due. Where no level
// change is expected, the tests wait for kFadeDoneFrames, so that one going through the fade would
// have shown itself.
class IngameMenuTest : public MenuTest {};

class GuardedButtonTest : public IngameMenuTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(GuardedButtonTest, IsIgnoredWhileTheMoveIsBeingCommitted) {
    StartLevel(Mode::DrawPee, 12);
    game->canControlUI = false;
    // With an ad ready, an empty list of shows is due to the guard and not to a lack of ads.
    RewardReady();
    Click(GetParam());
    EXPECT_TRUE(fake->shows.empty());
    Frames(kFadeDoneFrames);
    EXPECT_EQ(game->LoadedLevelPath(), "Level/Level12");
    EXPECT_TRUE(IsShown(ui->ingameMenu));
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 12);
}

INSTANTIATE_TEST_SUITE_P(Menus, GuardedButtonTest,
                         ::testing::Values("BackBtn", "SkipBtn", "ReplayBtn"));

TEST_F(IngameMenuTest, TheHintIsBoughtEvenWhileTheMoveIsCommitted) {
    StartLevel(Mode::DrawPee, 12);
    game->canControlUI = false;
    RewardReady();
    Click("HintBtn");
    GameObject* hint = game->currentLevel->transform()->Find("Hint")->gameObject();
    EXPECT_FALSE(hint->activeSelf());
    GrantReward();
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(IngameMenuTest, TheHintShowsOnARopeLevelToo) {
    // The fixture's rope levels are 1 and 5 and have no hint, so level 3 is written here, before
    // StartLevel loads it.
    Write(GameManager::LevelPath(Mode::RopeRescue, 3),
          R"({"components": [{"type": "RopeRescue.LevelController", "fields": {"hint": "Hint"}}],
              "children": [{"name": "Hint", "active": false}]})");
    StartLevel(Mode::RopeRescue, 3);
    RewardReady();
    Click("HintBtn");
    GrantReward();
    RopeRescue::LevelController* level = RopeRescue::LevelController::Current();
    ASSERT_NE(level, nullptr);
    Transform* hint = level->transform()->Find("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->gameObject()->activeSelf());
}

TEST_F(IngameMenuTest, SkippingTheLastDrawLevelOpensTheModeSwitchWithTheLevelStillLoaded) {
    StartLevel(Mode::DrawPee, 70);
    RewardReady();
    Click("SkipBtn");
    GrantReward();
    // The skip still counts level 70 as passed, but with no level 71 to load, 70 stays in place
    // under the mode switch.
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 71);
    EXPECT_GE(UserConfig::Instance().BestLevel(), 71);
    EXPECT_EQ(TextOf(ui->ingameMenu, "LevelTxt")->text(), "Level 71");
    EXPECT_TRUE(IsShown(ui->transitionModeMenu));
    Frames(kFadeDoneFrames);
    EXPECT_EQ(game->LoadedLevelPath(), "Level/Level70");
}

TEST_F(IngameMenuTest, ASkipThatIsNotWatchedToTheEndChangesNothing) {
    StartLevel(Mode::DrawPee, 1);
    RewardReady();
    Click("SkipBtn");
    // The ad closes without rewardGranted, as when the player leaves it early.
    fake->on(AdFormat::Rewarded).hidden(fake->Info(AdFormat::Rewarded, "x"));
    Frames(kFadeDoneFrames);
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 1);
    EXPECT_EQ(game->LoadedLevelPath(), "Level/Level1");
}

TEST_F(IngameMenuTest, ReplayWithoutAnInterstitialReloadsTheLevelThroughTheFade) {
    StartLevel(Mode::RopeRescue, 5);
    // Kept because the path is the same before and after a replay; a different object shows that
    // the level was loaded again.
    GameObject* before = game->currentRopeLevel->gameObject();
    Click("ReplayBtn");
    EXPECT_TRUE(fake->shows.empty());
    Frames(kFadeCoveredFrames);
    EXPECT_EQ(game->LoadedLevelPath(), "RopeRescue/Level5");
    EXPECT_NE(game->currentRopeLevel->gameObject(), before);
}

TEST_F(IngameMenuTest, HomeUnloadsTheLevelAndShowsTheMainMenu) {
    StartLevel(Mode::DrawPee, 12);
    Click("BackBtn");
    Frames(kFadeCoveredFrames);
    EXPECT_EQ(game->LoadedLevelPath(), "");
    EXPECT_FALSE(IsShown(ui->ingameMenu));
    EXPECT_TRUE(IsShown(ui->mainMenu));
}

TEST_F(IngameMenuTest, TheToggleTwiceLeavesThePartAsItWas) {
    StartLevel(Mode::DrawPee, 1);
    auto* bar = dynamic_cast<IngameMenu*>(ui->ingameMenu.get());
    Click("ActiveUIBtn");
    EXPECT_FALSE(bar->ui->activeSelf());
    // Click finds active objects only, so the button itself must stay active while the part it
    // toggles is hidden.
    Click("ActiveUIBtn");
    EXPECT_TRUE(bar->ui->activeSelf());
}

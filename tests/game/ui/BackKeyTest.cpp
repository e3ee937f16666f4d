// The back key runs the home or back handler of the menu on top, with that handler's guards,
// and nothing on the main menu.
#include "tests/game/ui/MenuFixture.h"

// Presses the back key with different menus on top and checks which menu is shown afterwards.
// Tests reach a menu through StartLevel, button clicks or a win or loss, press back, then run
// frames until the fade covers the screen or is over. The menu changes as soon as the fade covers
// the screen.
class BackKeyTest : public MenuTest {};

TEST_F(BackKeyTest, OnTheMainMenuNothingHappens) {
    PressBack();
    Frames(kFadeDoneFrames);
    EXPECT_TRUE(IsShown(ui->mainMenu));
    EXPECT_FALSE(IsShown(ui->ingameMenu));
}

TEST_F(BackKeyTest, OnTheBarItGoesHomeOnlyWhileTheUIMayBeUsed) {
    StartLevel(Mode::DrawPee, 1);
    game->canControlUI = false;
    PressBack();
    // Waiting for a whole fade shows that the blocked press started nothing that would merely take
    // effect later.
    Frames(kFadeDoneFrames);
    EXPECT_TRUE(IsShown(ui->ingameMenu));
    game->canControlUI = true;
    PressBack();
    Frames(kFadeCoveredFrames);
    EXPECT_TRUE(IsShown(ui->mainMenu));
    EXPECT_EQ(game->LoadedLevelPath(), "");
}

TEST_F(BackKeyTest, DuringAFadeItIsIgnoredAsATapWouldBe) {
    StartLevel(Mode::DrawPee, 1);
    PressBack();
    // Arrives while the first press is still fading; the longer wait below shows that it triggered
    // no second change.
    PressBack();
    Frames(kFadeCoveredFrames);
    EXPECT_TRUE(IsShown(ui->mainMenu));
    Frames(kFadeDoneFrames);
    EXPECT_TRUE(IsShown(ui->mainMenu));
    EXPECT_FALSE(IsShown(ui->ingameMenu));
}

TEST_F(BackKeyTest, OnTheLevelListItReturnsToTheMainMenu) {
    Click("LevelListBtn");
    PressBack();
    // Checked without further frames, since this return involves no fade to wait for.
    EXPECT_FALSE(IsShown(ui->levelMenu));
    EXPECT_TRUE(IsShown(ui->mainMenu));
}

class EndOfLevelBackKeyTest : public MenuTest, public ::testing::WithParamInterface<bool> {};

// The parameter picks the ending: true wins the level, false shows the lose menu directly.
TEST_P(EndOfLevelBackKeyTest, OnAnEndOfLevelMenuItGoesHome) {
    StartLevel(Mode::DrawPee, 1);
    if (GetParam())
        Win();
    else
        ui->ShowLoseMenu();
    PressBack();
    Frames(kFadeCoveredFrames);
    EXPECT_FALSE(IsShown(GetParam() ? ui->winMenu : ui->loseMenu));
    EXPECT_TRUE(IsShown(ui->mainMenu));
    EXPECT_EQ(game->LoadedLevelPath(), "");
}

INSTANTIATE_TEST_SUITE_P(Menus, EndOfLevelBackKeyTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Win" : "Lose"; });

TEST_F(BackKeyTest, OnTheModeSwitchItGoesHome) {
    UserConfig::Instance().SetCurLevel(71);
    Click("PlayBtn");
    Frames(kFadeDoneFrames);
    // Without this menu on top the press would go to another handler, so the test stops here if it
    // is not shown.
    ASSERT_TRUE(IsShown(ui->transitionModeMenu));
    PressBack();
    Frames(20);
    EXPECT_FALSE(IsShown(ui->transitionModeMenu));
    EXPECT_TRUE(IsShown(ui->mainMenu));
}

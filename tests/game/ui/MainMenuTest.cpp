// The main menu: its level text, the rope-mode lock and its notice timer, play when the mode
// is finished, and the mode buttons.
#include "game/ui/MainMenu.h"

#include "tests/game/ui/MenuFixture.h"

// Shows the main menu under different profiles and checks its texts, its buttons and where they
// lead. Tests that change the profile or the mode do so first and then call ShowMainMenu, so that
// the menu is brought up to date. A current level one past the last (71 of 70, or 36 of 35) marks
// a mode as finished.
class MainMenuTest : public MenuTest {};

TEST_F(MainMenuTest, TheLevelTextShowsTheRunningModesLevelAndLast) {
    UserConfig::Instance().SetCurLevel(12);
    ui->ShowMainMenu();
    EXPECT_EQ(TextOf(ui->mainMenu, "LevelTxt")->text(), "Level 12/70");
    game->mode = Mode::RopeRescue;
    UserConfig::Instance().SetCurLevelRopeRescue(5);
    ui->ShowMainMenu();
    EXPECT_EQ(TextOf(ui->mainMenu, "LevelTxt")->text(), "Level 5/35");
    EXPECT_EQ(Active("LevelListBtn"), nullptr);  // the list holds draw levels only
    EXPECT_NE(Active("DrawModeBtn"), nullptr);
}

TEST_F(MainMenuTest, ALockedRopeButtonRestartsItsTwoSecondNoticeOnEveryPress) {
    // One short of the 15 that opens the rope mode.
    UserConfig::Instance().SetBestLevel(14);
    ui->ShowMainMenu();
    ASSERT_NE(Active("LockRopeMode"), nullptr);
    Click("RopeModeBtn");
    Frames(89);  // 1.5 s
    // Had the timer of the first press kept running, the notice would vanish only 0.5 s after this
    // second one.
    Click("RopeModeBtn");
    Frames(100);  // 1.68 s after the second press, 3.18 s after the first
    EXPECT_NE(Active("NoticeRopeMode"), nullptr);
    // These frames bring the time since the second press to about 2.1 s, just past the notice's 2
    // s.
    Frames(25);
    EXPECT_EQ(Active("NoticeRopeMode"), nullptr);
    EXPECT_EQ(game->mode, Mode::DrawPee);
    EXPECT_TRUE(IsShown(ui->mainMenu));
}

TEST_F(MainMenuTest, BestLevelFifteenOpensTheRopeModeAndPlaysIt) {
    UserConfig::Instance().SetBestLevel(15);
    ui->ShowMainMenu();
    EXPECT_EQ(Active("LockRopeMode"), nullptr);
    Click("RopeModeBtn");
    // The mode changes with the press, while the level waits until the fade covers the screen.
    EXPECT_EQ(game->mode, Mode::RopeRescue);
    Frames(kFadeCoveredFrames);
    EXPECT_EQ(game->LoadedLevelPath(), "RopeRescue/Level1");
    EXPECT_FALSE(IsShown(ui->mainMenu));
    EXPECT_TRUE(IsShown(ui->ingameMenu));
    EXPECT_EQ(TextOf(ui->ingameMenu, "LevelTxt")->text(), "Level 1");
}

// The mode running when the menu is shown and the button pressed in it; `name` becomes part of the
// test's name.
struct FinishedModeCase {
    const char* name;
    Mode mode;
    const char* button;
};

class FinishedModeTest : public MenuTest, public ::testing::WithParamInterface<FinishedModeCase> {};

// With every level of the mode done, play (or switching to that mode) offers the other mode.
TEST_P(FinishedModeTest, PlayShowsTheModeSwitchOverTheMainMenu) {
    UserConfig::Instance().SetBestLevel(20);
    UserConfig::Instance().SetCurLevel(71);
    UserConfig::Instance().SetCurLevelRopeRescue(36);
    game->mode = GetParam().mode;
    ui->ShowMainMenu();
    Click(GetParam().button);
    // Waits as long as a level load through the fade would need, so the empty path below means
    // that none was started.
    Frames(kFadeCoveredFrames);
    EXPECT_TRUE(IsShown(ui->transitionModeMenu));
    EXPECT_TRUE(IsShown(ui->mainMenu));
    EXPECT_EQ(game->LoadedLevelPath(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Menus, FinishedModeTest,
    ::testing::Values(FinishedModeCase{"DrawPlay", Mode::DrawPee, "PlayBtn"},
                      FinishedModeCase{"RopePlay", Mode::RopeRescue, "PlayBtn"},
                      FinishedModeCase{"SwitchToDraw", Mode::RopeRescue, "DrawModeBtn"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, SettingsShowOverTheMainMenuAndSkinsReplaceIt) {
    Click("SettingBtn");
    EXPECT_TRUE(IsShown(ui->mainMenu));
    EXPECT_TRUE(IsShown(ui->settingMenu));
    // Click presses the button component directly, so the settings menu shown over it does not
    // block the press.
    Click("SkinBtn");
    EXPECT_FALSE(IsShown(ui->mainMenu));
    EXPECT_TRUE(IsShown(ui->skinMenu));
}

// The back key runs the home or back handler of the menu on top, with that handler's guards,
// and nothing on the main menu; a pop-up over a menu takes it before the menu beneath, in
// every pairing the game's flows produce.
#include <functional>

#include "tests/game/ui/MenuFixture.h"

// Leads the game into a given menu by clicks or direct calls, presses the back key, and checks
// which menus are shown and which level is loaded. Single tests cover one menu at a time. A
// parameterised one walks through the flows that leave a pop-up over another menu and applies the
// same checks to each. Waits matter throughout: going home from a level passes through a fade, and
// a press during a fade is ignored.
class BackKeyTest : public MenuTest {};

TEST_F(BackKeyTest, OnTheMainMenuNothingHappens) {
    PressBack();
    // Waits as long as a whole fade, so that a delayed change of menu would be noticed as well.
    Frames(kFadeDoneFrames);
    EXPECT_TRUE(IsShown(ui->mainMenu));
    EXPECT_FALSE(IsShown(ui->ingameMenu));
}

TEST_F(BackKeyTest, OnTheBarItGoesHomeOnlyWhileTheUIMayBeUsed) {
    StartLevel(Mode::DrawPee, 1);
    // The same press is tried with the flag off and then on, so the flag alone explains the
    // difference.
    game->canControlUI = false;
    PressBack();
    Frames(kFadeDoneFrames);
    EXPECT_TRUE(IsShown(ui->ingameMenu));
    game->canControlUI = true;
    PressBack();
    // The menus change and the level is unloaded while the screen is covered, so the test need not
    // wait for the fade to end.
    Frames(kFadeCoveredFrames);
    EXPECT_TRUE(IsShown(ui->mainMenu));
    EXPECT_EQ(game->LoadedLevelPath(), "");
}

TEST_F(BackKeyTest, DuringAFadeItIsIgnoredAsATapWouldBe) {
    StartLevel(Mode::DrawPee, 1);
    PressBack();
    // The first press has started the fade home and this one falls into it. The later wait shows
    // that it was not kept and carried out afterwards.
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
    EXPECT_FALSE(IsShown(ui->levelMenu));
    EXPECT_TRUE(IsShown(ui->mainMenu));
}

class EndOfLevelBackKeyTest : public MenuTest, public ::testing::WithParamInterface<bool> {};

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
    // With this as the current level, Play opens the mode switch instead of a level.
    UserConfig::Instance().SetCurLevel(71);
    Click("PlayBtn");
    Frames(kFadeDoneFrames);
    ASSERT_TRUE(IsShown(ui->transitionModeMenu));
    PressBack();
    Frames(20);
    EXPECT_FALSE(IsShown(ui->transitionModeMenu));
    EXPECT_TRUE(IsShown(ui->mainMenu));
}

// Each flow ends with `popup` drawn over `beneath`; the back key must act on the pop-up alone.
// `beneathStays`: the pop-up's own handler leaves the menu beneath (the mode switch's home
// closes the end-of-level menus by design, but never unloads the level as their back would).
class PopupBackKeyTest;
// The menus are given as pointers to members because the table is built before a manager exists,
// and each test applies them to its own. The class is declared ahead since this record takes it as
// an argument while the class takes the record as its parameter.
struct PopupOverMenu {
    const char* name;
    std::function<void(PopupBackKeyTest&)> reach;
    Ref<UIMenu> UIManager::*popup;
    Ref<UIMenu> UIManager::*beneath;
    bool beneathStays = true;
};

// The flows are lambdas outside the class and cannot reach the fixture's protected helpers, so
// these public functions pass the calls on.
class PopupBackKeyTest : public MenuTest, public ::testing::WithParamInterface<PopupOverMenu> {
public:
    static constexpr int kFadeDone = kFadeDoneFrames;
    void ClickOn(const std::string& name) { Click(name); }
    void Wait(int frames) { Frames(frames); }
    void Start(Mode mode, int level) { StartLevel(mode, level); }
    void WinLevel() { Win(); }
    UIManager* manager() { return ui; }
};

namespace {
// A play count of 5 makes the rate prompt appear with the next level started from a menu.
void RateCycleEnds() {
    UserConfig::Instance().SetAmountPlay(5);
}
// The win menu's fill ends 1.3 s after it shows; a chosen reward at the fifth win offers it.
void WinTheFifthWithARewardChosen(PopupBackKeyTest& t) {
    UserConfig& profile = UserConfig::Instance();
    // One below five, because the win that follows adds the last one. The reward is set before the
    // level starts so that it is in place when the win menu opens.
    profile.SetAmountPlay(4);
    profile.SetTypeSkinReward(0);
    profile.SetIdSkinReward(1);
    t.Start(Mode::DrawPee, 1);
    t.WinLevel();
}
// The key turns the offer down only once its button has popped in, 3 s after the offer.
constexpr int kLoseItShownFrames = 200;
}  // namespace

TEST_P(PopupBackKeyTest, TheBackKeyActsOnThePopupOnly) {
    GetParam().reach(*this);
    // Lets a fade begun by the flow run out first, since a press during it would be ignored and
    // the test would fail for the wrong reason.
    Frames(kFadeDoneFrames);
    const Ref<UIMenu>& popup = ui->*GetParam().popup;
    const Ref<UIMenu>& beneath = ui->*GetParam().beneath;
    ASSERT_TRUE(IsShown(popup));
    ASSERT_TRUE(IsShown(beneath));
    // Remembered before the press, because the flows end with different levels, or with none when
    // the pop-up lies over the main menu.
    const std::string level = game->LoadedLevelPath();
    PressBack();
    Frames(kFadeDoneFrames);
    EXPECT_FALSE(IsShown(popup));
    // A plain comparison covers both kinds of flow: the menu beneath must stay, or must be closed
    // where the table says so.
    EXPECT_EQ(IsShown(beneath), GetParam().beneathStays);
    EXPECT_EQ(game->LoadedLevelPath(), level);
}

INSTANTIATE_TEST_SUITE_P(
    Flows, PopupBackKeyTest,
    ::testing::Values(
        PopupOverMenu{"SettingsOverHome", [](PopupBackKeyTest& t) { t.ClickOn("SettingBtn"); },
                      &UIManager::settingMenu, &UIManager::mainMenu},
        PopupOverMenu{"RateOverBarFromPlay",
                      [](PopupBackKeyTest& t) {
                          RateCycleEnds();
                          t.ClickOn("PlayBtn");
                      },
                      &UIManager::rateMenu, &UIManager::ingameMenu},
        PopupOverMenu{"RateOverBarFromLevelList",
                      [](PopupBackKeyTest& t) {
                          RateCycleEnds();
                          t.ClickOn("LevelListBtn");
                          t.ClickOn("LevelUI1");
                      },
                      &UIManager::rateMenu, &UIManager::ingameMenu},
        PopupOverMenu{"RateOverBarFromModeSwitch",
                      [](PopupBackKeyTest& t) {
                          UserConfig::Instance().SetCurLevel(71);
                          t.ClickOn("PlayBtn");
                          // The mode switch has to be fully up before its button is clicked.
                          t.Wait(PopupBackKeyTest::kFadeDone);
                          RateCycleEnds();
                          t.ClickOn("PlayRopeModeBtn");
                      },
                      &UIManager::rateMenu, &UIManager::ingameMenu},
        PopupOverMenu{"RateOverBarFromWinNext",
                      [](PopupBackKeyTest& t) {
                          // Set to 4 and not 5, since the win in this flow counts as the fifth.
                          UserConfig::Instance().SetAmountPlay(4);
                          t.Start(Mode::DrawPee, 1);
                          t.WinLevel();
                          t.Wait(60);
                          t.ClickOn("NextBtn");
                      },
                      &UIManager::rateMenu, &UIManager::ingameMenu},
        PopupOverMenu{"RateOverBarFromLoseReplay",
                      [](PopupBackKeyTest& t) {
                          RateCycleEnds();
                          t.Start(Mode::DrawPee, 1);
                          t.manager()->ShowLoseMenu();
                          t.Wait(60);
                          t.ClickOn("ReplayBtn");
                      },
                      &UIManager::rateMenu, &UIManager::ingameMenu},
        PopupOverMenu{"RateOverBarFromBarReplay",
                      [](PopupBackKeyTest& t) {
                          t.Start(Mode::DrawPee, 1);
                          // Set once the level is running, so that the replay is what brings up
                          // the prompt.
                          RateCycleEnds();
                          t.ClickOn("ReplayBtn");
                      },
                      &UIManager::rateMenu, &UIManager::ingameMenu},
        PopupOverMenu{"TrySkinOverWin",
                      [](PopupBackKeyTest& t) {
                          WinTheFifthWithARewardChosen(t);
                          // The first 80 frames cover the fill of 1.3 s, and the other 200, about
                          // 3.3 s, outlast the 3 s before the offer can be turned down.
                          t.Wait(80 + kLoseItShownFrames);
                      },
                      &UIManager::trySkinMenu, &UIManager::winMenu},
        PopupOverMenu{"TrySkinOverBarAfterNext",
                      [](PopupBackKeyTest& t) {
                          WinTheFifthWithARewardChosen(t);
                          // Half a second is less than the 1.3 s fill, so Next is clicked before
                          // the offer appears, and the offer then comes up over the bar.
                          t.Wait(30);
                          t.ClickOn("NextBtn");
                          t.Wait(PopupBackKeyTest::kFadeDone);
                          // The rate prompt opens in this flow too and would take the key, so it
                          // is closed to leave the skin offer as the one pop-up.
                          t.manager()->rateMenu->Hide();  // the fifth win's prompt, closed
                          t.Wait(kLoseItShownFrames);
                      },
                      &UIManager::trySkinMenu, &UIManager::ingameMenu},
        PopupOverMenu{"ModeSwitchOverHome",
                      [](PopupBackKeyTest&) {
                          UserConfig::Instance().SetCurLevel(71);
                          UIManager::Instance()->ShowTransitionModeMenu();
                      },
                      &UIManager::transitionModeMenu, &UIManager::mainMenu},
        PopupOverMenu{"ModeSwitchOverWin",
                      [](PopupBackKeyTest& t) {
                          // Winning level 70 makes Next open the mode switch instead of the
                          // following level. Its home button closes the win menu, hence the false
                          // at the end, but the level stays loaded.
                          t.Start(Mode::DrawPee, 70);
                          t.WinLevel();
                          t.Wait(60);
                          t.ClickOn("NextBtn");
                      },
                      &UIManager::transitionModeMenu, &UIManager::winMenu, false},
        PopupOverMenu{"ModeSwitchOverBarAfterSkip",
                      [](PopupBackKeyTest& t) {
                          t.Start(Mode::DrawPee, 70);
                          // Opened directly over the running level, with no win or button in
                          // between.
                          UIManager::Instance()->ShowTransitionModeMenu();
                      },
                      &UIManager::transitionModeMenu, &UIManager::ingameMenu, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The reported fault: with the prompt closed by the key, the bar works again and the next
// press goes home from it.
TEST_F(BackKeyTest, AfterThePromptClosesTheNextPressGoesHomeFromTheBar) {
    // Three presses follow, each with its own outcome: the first closes the prompt, the second is
    // lost while it shrinks, and the third goes home.
    UserConfig::Instance().SetAmountPlay(5);
    Click("PlayBtn");
    Frames(kFadeDoneFrames);
    ASSERT_TRUE(IsShown(ui->rateMenu));
    PressBack();
    PressBack();  // while the prompt shrinks: swallowed, not passed to the bar
    Frames(20);
    EXPECT_FALSE(IsShown(ui->rateMenu));
    // The bar still being shown proves that the second press did not reach it.
    EXPECT_TRUE(IsShown(ui->ingameMenu));
    PressBack();
    Frames(kFadeCoveredFrames);
    EXPECT_TRUE(IsShown(ui->mainMenu));
    EXPECT_FALSE(IsShown(ui->ingameMenu));
}

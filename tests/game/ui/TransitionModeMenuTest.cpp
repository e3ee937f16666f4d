// The mode-switch menu: which play button it offers, and what its two buttons do once the
// panel has shrunk away.
#include "game/ui/TransitionModeMenu.h"

#include "tests/game/ui/MenuFixture.h"

namespace {
// Covers the menu that offers the other mode once one mode has run out of levels. A table of cases
// sets the mode and both saved levels before the menu is shown and compares the visible buttons
// and icons. The remaining tests reach the menu through real button presses and follow its play
// and home buttons. Those act only after the panel has shrunk, so the outcome is checked some 20
// frames after the click.
struct OfferCase {
    const char* name;
    Mode mode;
    // The level to play next: 70 still leaves one in draw mode, 71 means all are done. For rope
    // the same border lies between 35 and 36.
    int drawLevel;
    int ropeLevel;
    bool playDraw;
    bool playRope;
};
}  // namespace

class TransitionOfferTest : public MenuTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(TransitionOfferTest, OffersOnlyTheOtherModeWhenItHasALevelLeft) {
    const OfferCase& c = GetParam();
    game->mode = c.mode;
    UserConfig::Instance().SetCurLevel(c.drawLevel);
    UserConfig::Instance().SetCurLevelRopeRescue(c.ropeLevel);
    ui->ShowTransitionModeMenu();
    EXPECT_EQ(Active("PlayDrawModeBtn") != nullptr, c.playDraw);
    EXPECT_EQ(Active("PlayRopeModeBtn") != nullptr, c.playRope);
    // The icon shows the mode being left, whereas the play button belongs to the other one.
    EXPECT_EQ(Active("IconRopeMode") != nullptr, c.mode == Mode::RopeRescue);
    EXPECT_EQ(Active("IconDrawMode") != nullptr, c.mode == Mode::DrawPee);
    EXPECT_NE(Active("HomeBtn"), nullptr);
}

// In the first case rope is finished at 36 and draw stands at 70, so only the draw button appears;
// raising draw to 71 leaves neither. The lambda turns each case name into the test's suffix, so
// names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Menus, TransitionOfferTest,
    ::testing::Values(OfferCase{"RopeDoneDrawLeft", Mode::RopeRescue, 70, 36, true, false},
                      OfferCase{"BothDoneFromRope", Mode::RopeRescue, 71, 36, false, false},
                      OfferCase{"DrawDoneRopeLeft", Mode::DrawPee, 71, 35, false, true},
                      OfferCase{"BothDoneFromDraw", Mode::DrawPee, 71, 36, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

class TransitionModeMenuTest : public MenuTest {
protected:
    // The draw mode finished at level 70 with the win menu over it.
    void FinishDrawMode() {
        // Winning level 70 uses up the draw levels, so the next button leads to this menu instead
        // of another level.
        StartLevel(Mode::DrawPee, 70);
        Win();
        Frames(1);
        Click("NextBtn");
        ASSERT_TRUE(IsShown(ui->transitionModeMenu));
    }
};

TEST_F(TransitionModeMenuTest, PlayWaitsForThePanelThenRunsTheOtherModesLevel) {
    FinishDrawMode();
    Click("PlayRopeModeBtn");
    Click("PlayRopeModeBtn");              // a second tap while the panel shrinks
    EXPECT_EQ(game->mode, Mode::DrawPee);  // the panel is still shrinking
    Frames(20);
    EXPECT_EQ(game->mode, Mode::RopeRescue);
    EXPECT_EQ(game->LoadedLevelPath(), "RopeRescue/Level1");
    EXPECT_FALSE(IsShown(ui->transitionModeMenu));
    EXPECT_FALSE(IsShown(ui->winMenu));
    EXPECT_TRUE(IsShown(ui->ingameMenu));
}

TEST_F(TransitionModeMenuTest, PlayFromHomeHidesTheMainMenuUnderneath) {
    // Rope mode at 36 has nothing left to play, so the home screen's play button opens this menu.
    game->mode = Mode::RopeRescue;
    UserConfig::Instance().SetCurLevelRopeRescue(36);
    Click("PlayBtn");
    Frames(kFadeDoneFrames);
    Click("PlayDrawModeBtn");
    Frames(20);
    EXPECT_EQ(game->LoadedLevelPath(), "Level/Level1");
    EXPECT_FALSE(IsShown(ui->mainMenu));
    EXPECT_TRUE(IsShown(ui->ingameMenu));
}

TEST_F(TransitionModeMenuTest, HomeLeavesTheLevelLoadedAndShowsTheMainMenu) {
    FinishDrawMode();
    Click("HomeBtn");
    Frames(20);
    EXPECT_FALSE(IsShown(ui->transitionModeMenu));
    EXPECT_FALSE(IsShown(ui->winMenu));
    EXPECT_FALSE(IsShown(ui->ingameMenu));
    EXPECT_TRUE(IsShown(ui->mainMenu));
    // Going home neither unloads the level nor switches the mode; it only changes which menus are
    // visible.
    EXPECT_EQ(game->LoadedLevelPath(), "Level/Level70");
    EXPECT_EQ(game->mode, Mode::DrawPee);
}

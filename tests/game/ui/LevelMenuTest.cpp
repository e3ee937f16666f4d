// The level list: locks beyond the best level, the staggered pop-in, entries built once, and
// a level press that gives way to the level.
#include "game/ui/LevelMenu.h"

#include "tests/game/ui/MenuFixture.h"

// Drives the level list through the menu fixture's real canvas and scripted input. Tests put the
// profile in the wanted state, open the list with a press on its button, run frames, then read the
// tiles, the page or the loaded level. Waits are counted in frames at 60 a second, so a check
// placed after a wait relies on how long the pop-in, the fade or the wheel's pause takes. The
// tiles are addressed by their place on the page, not by the level they show.
class LevelMenuTest : public MenuTest {
protected:
    // A failed ASSERT inside Click leaves only Click, so Open still returns; the cast gives null
    // when the menu is absent or of another type.
    LevelMenu* Open() {
        Click("LevelListBtn");
        return dynamic_cast<LevelMenu*>(ui->levelMenu.get());
    }
    // `level` counts from 1 and is really the tile's place on the current page, hence the - 1.
    static float ScaleOf(const LevelMenu& menu, int level) {
        return menu.entries()[level - 1]->transform()->localScale().x;
    }
};

TEST_F(LevelMenuTest, EntriesBeyondTheBestLevelAreLockedAndPopInOneAfterAnother) {
    LevelMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->entries().size(), 10u);
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(menu->entries()[level - 1]->isLocked(), level > 1) << level;
    // Click has already run one frame, enough for the first tile to start growing.
    EXPECT_GT(ScaleOf(*menu, 1), 0.0f);
    Frames(52);  // 0.88 s after the show
    EXPECT_EQ(ScaleOf(*menu, 10), 0.0f);
    // The last tile starts between 53 and 56 frames after the press, counting the one frame inside
    // Click.
    Frames(3);
    EXPECT_GT(ScaleOf(*menu, 10), 0.0f);
    Frames(60);
    EXPECT_EQ(ScaleOf(*menu, 10), 1.0f);
}

TEST_F(LevelMenuTest, ALaterShowReusesTheEntriesAndPopsThemInAgain) {
    LevelMenu* menu = Open();
    // Lets the first pop-in finish at full scale, so a scale below 1 after the second show can
    // only come from a restart.
    Frames(120);
    LevelUI* first = menu->entries()[0].get();
    Click("BackBtn");
    EXPECT_TRUE(IsShown(ui->mainMenu));
    EXPECT_FALSE(IsShown(ui->levelMenu));
    // Tile 3 was locked on the first show; changing the profile while the list is hidden shows
    // that reopening refreshes the locks.
    UserConfig::Instance().SetBestLevel(3);
    Open();
    EXPECT_EQ(menu->entries()[0].get(), first);
    EXPECT_EQ(menu->entries().size(), 10u);
    EXPECT_FALSE(menu->entries()[2]->isLocked());
    EXPECT_LT(ScaleOf(*menu, 10), 1.0f);
}

TEST_F(LevelMenuTest, ALockedEntryIgnoresPressesAndAnOpenOnePlaysItsDrawLevel) {
    Open();
    Frames(120);
    Click("LevelUI2");
    // Waits past the 0.5 s at which a fade would run its action, so a load started by the locked
    // tile would show by now.
    Frames(kFadeCoveredFrames);
    EXPECT_EQ(game->LoadedLevelPath(), "");
    EXPECT_TRUE(IsShown(ui->levelMenu));
    // Raises the best level to 12 as well, which lets the checks below see that replaying level 1
    // lowers only the current level.
    UserConfig::Instance().SetCurLevel(12);
    Click("LevelUI1");
    Frames(kFadeCoveredFrames);
    EXPECT_EQ(game->LoadedLevelPath(), "Level/Level1");
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 1);
    EXPECT_EQ(UserConfig::Instance().BestLevel(), 12);
    EXPECT_FALSE(IsShown(ui->levelMenu));
    EXPECT_FALSE(IsShown(ui->mainMenu));
    EXPECT_TRUE(IsShown(ui->ingameMenu));
}

// Where the list opens for a best level, and what that page shows.
struct OpeningCase {
    int bestLevel;
    int page;
    const char* label;
    int markedTile;       // 0: none
    int firstLockedTile;  // 0: none
};

class LevelMenuOpeningTest : public LevelMenuTest,
                             public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(LevelMenuOpeningTest, OpensOnThePageHoldingTheBestLevel) {
    const OpeningCase& c = GetParam();
    // Must come before Open, since the list picks its page from the best level when it shows.
    UserConfig::Instance().SetBestLevel(c.bestLevel);
    LevelMenu* menu = Open();
    EXPECT_EQ(menu->CurrentPage(), c.page);
    EXPECT_EQ(TextOf(ui->levelMenu, "PageTxt")->text(), c.label);
    EXPECT_EQ(Active("PrevPageBtn") != nullptr, c.page > 0);
    EXPECT_EQ(Active("NextPageBtn") != nullptr, c.page < LevelMenu::kPageCount - 1);
    for (int tile = 1; tile <= 10; ++tile) {
        const LevelUI& entry = *menu->entries()[tile - 1];
        EXPECT_EQ(entry.gameObject()->name(), "LevelUI" + std::to_string(tile));
        // Tile names stay the same on each page while the level moves on: on page 1, LevelUI4
        // stands for level 10 * 1 + 4 = 14.
        EXPECT_EQ(entry.Level(), 10 * c.page + tile);
        EXPECT_EQ(entry.isBest(), tile == c.markedTile) << tile;
        // The test against 0 is needed because `tile >= 0` holds for each tile and would expect a
        // fully locked page.
        EXPECT_EQ(entry.isLocked(), c.firstLockedTile != 0 && tile >= c.firstLockedTile) << tile;
    }
}

// Level 10 still belongs to page 0, as its last tile. Level 14 lands on page 1 as tile 4, with
// tile 5 the first locked. Level 71 has no tile, so the list stays on page 6 with nothing marked
// or locked.
INSTANTIATE_TEST_SUITE_P(BestLevels, LevelMenuOpeningTest,
                         ::testing::Values(OpeningCase{1, 0, "1\u201310", 1, 2},
                                           OpeningCase{10, 0, "1\u201310", 10, 0},
                                           OpeningCase{14, 1, "11\u201320", 4, 5},
                                           OpeningCase{70, 6, "61\u201370", 10, 0},
                                           OpeningCase{71, 6, "61\u201370", 0, 0}));

TEST_F(LevelMenuTest, ThePageButtonsTurnPagesAndATileOfALaterPagePlaysItsLevel) {
    UserConfig::Instance().SetBestLevel(14);
    // Starts from a current level other than 12, so the later check proves that the press changed
    // it.
    UserConfig::Instance().SetCurLevel(14);
    LevelMenu* menu = Open();
    Click("PrevPageBtn");
    EXPECT_EQ(menu->CurrentPage(), 0);
    EXPECT_EQ(Active("PrevPageBtn"), nullptr);
    EXPECT_EQ(menu->entries()[0]->Level(), 1);
    EXPECT_LT(ScaleOf(*menu, 1), 1.0f);  // the page pops in again
    Click("NextPageBtn");
    Frames(120);
    // Second tile of page 1, so level 10 + 2 = 12, one of the levels the fixture writes to the
    // scratch folder.
    Click("LevelUI2");
    Frames(kFadeCoveredFrames);
    EXPECT_EQ(game->LoadedLevelPath(), "Level/Level12");
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 12);
    EXPECT_EQ(UserConfig::Instance().BestLevel(), 14);
    EXPECT_TRUE(IsShown(ui->ingameMenu));
}

TEST_F(LevelMenuTest, TheWheelTurnsOnePagePerPauseAndStopsAtTheEnds) {
    LevelMenu* menu = Open();
    input->Scroll({0, 1});  // away from the player: back, but this is the first page
    Frames(1);
    EXPECT_EQ(menu->CurrentPage(), 0);
    // Twenty frames, about a third of a second, outlast the pause between two turns.
    Frames(20);
    input->Scroll({0, -1});
    Frames(1);
    EXPECT_EQ(menu->CurrentPage(), 1);
    input->Scroll({0, -1});  // a touchpad's stream: within the pause
    Frames(1);
    EXPECT_EQ(menu->CurrentPage(), 1);
    Frames(20);
    input->Scroll({1, 0});  // sideways to the right: onwards too
    Frames(1);
    EXPECT_EQ(menu->CurrentPage(), 2);
    Frames(20);
    // Three notches in one event still turn a single page, from 2 back to 1.
    input->Scroll({0, 3});
    Frames(1);
    EXPECT_EQ(menu->CurrentPage(), 1);
}

// Screen centre of a UI object, where a finger would land on it.
static Vector2 CentreOf(const std::string& name) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre. The object must be
    // active for Find to return it.
    auto* rect = dynamic_cast<RectTransform*>(GameObject::Find(name)->transform());
    auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

struct SwipeCase {
    // Becomes the test's suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    Vector2 move;  // canvas units from the start on tile 6
    int page;
};

class LevelMenuSwipeTest : public LevelMenuTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(LevelMenuSwipeTest, OnlyALongSidewaysSwipeTurnsAndNoSwipeOpensALevel) {
    // Opens on page 1, which has a neighbour on both sides, so a swipe can turn either way and an
    // expected page of 1 means nothing moved.
    UserConfig::Instance().SetBestLevel(14);
    LevelMenu* menu = Open();
    Frames(120);
    const Vector2 from = CentreOf("LevelUI6");
    input->PointerDown(from);
    // Stops halfway first, so the finger travels as a drag rather than in one jump.
    input->PointerMove(from + GetParam().move * 0.5f);
    input->PointerMove(from + GetParam().move);
    input->PointerUp(from + GetParam().move);
    Frames(4 + kFadeCoveredFrames);
    EXPECT_EQ(menu->CurrentPage(), GetParam().page);
    EXPECT_EQ(game->LoadedLevelPath(), "");
    EXPECT_TRUE(IsShown(ui->levelMenu));
}

// The last case moves 400 sideways, twice the too-short swipe, so its 300 of upward travel is what
// rules it out; the first case's 40 is tolerated.
INSTANTIATE_TEST_SUITE_P(Swipes, LevelMenuSwipeTest,
                         ::testing::Values(SwipeCase{"LeftShowsTheNextLevels", {-500, 40}, 2},
                                           SwipeCase{"RightShowsTheEarlierLevels", {500, 0}, 0},
                                           SwipeCase{"ShorterThanATileDoesNothing", {-200, 0}, 1},
                                           SwipeCase{"MostlyUpwardsDoesNothing", {-400, 300}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

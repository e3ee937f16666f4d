// The level list: locks beyond the best level, the staggered pop-in, entries built once, and
// a level press that gives way to the level.
#include "game/ui/LevelMenu.h"

#include "tests/game/ui/MenuFixture.h"

// Opens the level list from the main menu and reads the lock state and scale of its entries while
// they pop in. Levels count from 1 and entries() from 0, so level 10 is entry 9. Click runs a
// frame of its own, which the timings include.
class LevelMenuTest : public MenuTest {
protected:
    LevelMenu* Open() {
        Click("LevelListBtn");
        return dynamic_cast<LevelMenu*>(ui->levelMenu.get());
    }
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
    EXPECT_GT(ScaleOf(*menu, 1), 0.0f);
    Frames(52);  // 0.88 s after the show
    EXPECT_EQ(ScaleOf(*menu, 10), 0.0f);
    // Entry 10 has to start between frames 53 and 56 after the show, about 0.88 to 0.93 s.
    Frames(3);
    EXPECT_GT(ScaleOf(*menu, 10), 0.0f);
    Frames(60);
    EXPECT_EQ(ScaleOf(*menu, 10), 1.0f);
}

TEST_F(LevelMenuTest, ALaterShowReusesTheEntriesAndPopsThemInAgain) {
    LevelMenu* menu = Open();
    // Lets the pop-in finish, so that a scale below 1 after the second Open shows that it started
    // again.
    Frames(120);
    LevelUI* first = menu->entries()[0].get();
    Click("BackBtn");
    EXPECT_TRUE(IsShown(ui->mainMenu));
    EXPECT_FALSE(IsShown(ui->levelMenu));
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
    Frames(kFadeCoveredFrames);
    EXPECT_EQ(game->LoadedLevelPath(), "");
    EXPECT_TRUE(IsShown(ui->levelMenu));
    // Raises the best level to 12 as well, so pressing level 1 has to lower the current level
    // without lowering the best one.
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

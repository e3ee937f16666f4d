// The win and lose menus: the pop-in, the skin-reward cycle over five wins, replay at the
// fifth win, a count above five, the reward type falling back when one type is all owned,
// and the next, replay and skip buttons at the last level.
#include "engine/base/Random.h"
#include "game/ui/LoseMenu.h"
#include "game/ui/WinMenu.h"
#include "tests/game/ui/MenuFixture.h"

// Plays wins and losses through the menus and checks the profile, the loaded level and which menus
// are shown. Win raises the current level before it opens the win menu, so after winning level 1
// the profile already stands at 2 and replay has to step it back. A win adds one to AmountPlay and
// draws a reward when IdSkinReward is -1; tests set these two values to start at a chosen point in
// the cycle. Levels change behind the fade, hence the wait of kFadeCoveredFrames before the loaded
// path is read.
class WinMenuTest : public MenuTest {
protected:
    float Fill() {
        GameObject* fill = MenuWiring::FindChild(ui->winMenu->transform(), "Fill");
        return fill->GetComponent<Image>()->fillAmount();
    }
    static constexpr int kRewardFrames = 20;         // just after the 0.3 s delay
    static constexpr int kFillDoneFrames = 20 + 62;  // and the 1 s fill
};

TEST_F(WinMenuTest, TheFirstWinChoosesARewardAndFillsAFifth) {
    StartLevel(Mode::DrawPee, 1);
    Win();
    EXPECT_FALSE(IsShown(ui->ingameMenu));
    EXPECT_EQ(UserConfig::Instance().AmountPlay(), 1);
    EXPECT_EQ(Active("Reward"), nullptr);
    Frames(kRewardFrames);
    EXPECT_NE(Active("Reward"), nullptr);
    EXPECT_NE(UserConfig::Instance().IdSkinReward(), -1);
    // At 60 frames a second the delay lasts 18 frames, so at frame 20 the bar has only just begun
    // to fill. The tolerance leaves room for that.
    EXPECT_NEAR(Fill(), 0.0f, 0.05f);
    Frames(kFillDoneFrames - kRewardFrames);
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
    EXPECT_NE(Active("Title"), nullptr);
    EXPECT_EQ(ui->winMenu->transform()->Find("Content")->localScale(), Vector3::one());
}

TEST_F(WinMenuTest, FiveWinsOfACycleOfferTheSkinOnceTheBarIsFull) {
    StartLevel(Mode::DrawPee, 1);
    for (int win = 1; win <= 5; ++win) {
        Win();
        Frames(kFillDoneFrames);
        EXPECT_FLOAT_EQ(Fill(), win / 5.0f) << win;
        EXPECT_EQ(IsShown(ui->trySkinMenu), win == 5) << win;
        ui->winMenu->Hide();
    }
}

TEST_F(WinMenuTest, ACountAboveFiveShowsAFullBarAndNoOffer) {
    UserConfig::Instance().SetIdSkinReward(1);
    // The win raises the stored 5 to 6. 6 / 5 would be 1.2, so the bar has to stop at 1, and the
    // offer belongs to a count of exactly five.
    UserConfig::Instance().SetAmountPlay(5);
    StartLevel(Mode::DrawPee, 1);
    Win();
    Frames(kFillDoneFrames);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_FALSE(IsShown(ui->trySkinMenu));
}

TEST_F(WinMenuTest, ReplayAtTheFifthWinResetsTheCycleAndReplaysTheLevelWon) {
    UserConfig& profile = UserConfig::Instance();
    profile.SetIdSkinReward(1);
    // The win brings the count to 5. Replay then sets it to 0, clears the reward to -1 and takes
    // the current level from 2 back to 1, while the best level stays at 2.
    profile.SetAmountPlay(4);
    StartLevel(Mode::DrawPee, 1);
    Win();
    Click("ReplayBtn");
    Frames(kFadeCoveredFrames);
    EXPECT_EQ(profile.AmountPlay(), 0);
    EXPECT_EQ(profile.IdSkinReward(), -1);
    EXPECT_EQ(profile.CurLevel(), 1);
    EXPECT_EQ(profile.BestLevel(), 2);
    EXPECT_EQ(game->LoadedLevelPath(), "Level/Level1");
    EXPECT_FALSE(IsShown(ui->winMenu));
    EXPECT_TRUE(IsShown(ui->ingameMenu));
}

TEST_F(WinMenuTest, ReplayAtAnotherCountKeepsTheCycle) {
    UserConfig& profile = UserConfig::Instance();
    profile.SetIdSkinReward(2);
    // The win makes this 3, short of five, so replay must leave both the count and the reward
    // alone.
    profile.SetAmountPlay(2);
    StartLevel(Mode::DrawPee, 1);
    Win();
    Click("ReplayBtn");
    Frames(kFadeCoveredFrames);
    EXPECT_EQ(profile.AmountPlay(), 3);
    EXPECT_EQ(profile.IdSkinReward(), 2);
}

// Whatever type the draw picks, only male skins are left to give.
TEST_F(WinMenuTest, EveryFemaleSkinOwnedMakesTheRewardAMaleSkin) {
    UserConfig& profile = UserConfig::Instance();
    for (int skin : {1, 2})
        profile.UnLockSkin(eTypeCharacter::Female, skin);
    profile.UnLockSkin(eTypeCharacter::Male, 1);
    StartLevel(Mode::DrawPee, 1);
    for (int seed = 0; seed < 8; ++seed) {
        Random::InitState(seed);
        // With -1 stored, the next win has to draw again; a reward kept from the previous round
        // would hide what this seed picks.
        profile.SetIdSkinReward(-1);
        Win();
        Frames(kRewardFrames);
        EXPECT_EQ(profile.TypeSkinReward(), 0) << seed;
        EXPECT_EQ(profile.IdSkinReward(), 2) << seed;
        ui->winMenu->Hide();
    }
}

TEST_F(WinMenuTest, EverySkinOwnedHidesTheRewardAndKeepsCounting) {
    UserConfig& profile = UserConfig::Instance();
    for (auto type : {eTypeCharacter::Male, eTypeCharacter::Female})
        for (int skin : {1, 2})
            profile.UnLockSkin(type, skin);
    StartLevel(Mode::DrawPee, 1);
    Win();
    Frames(kFillDoneFrames);
    EXPECT_EQ(Active("Reward"), nullptr);
    EXPECT_EQ(profile.IdSkinReward(), -1);
    EXPECT_EQ(profile.AmountPlay(), 1);
}

TEST_F(WinMenuTest, NextLoadsTheFollowingLevelAndAfterTheLastOneOffersTheOtherMode) {
    StartLevel(Mode::DrawPee, 1);
    Win();
    Click("NextBtn");
    Frames(kFadeCoveredFrames);
    EXPECT_EQ(game->LoadedLevelPath(), "Level/Level2");
    EXPECT_TRUE(IsShown(ui->ingameMenu));
    EXPECT_FALSE(IsShown(ui->winMenu));
    StartLevel(Mode::DrawPee, 70);
    // Winning 70, the last draw level, moves the current level to 71, which cannot be loaded. The
    // mode switch therefore opens over the win menu at once, with no fade to wait for.
    Win();
    Click("NextBtn");
    EXPECT_TRUE(IsShown(ui->transitionModeMenu));
    EXPECT_TRUE(IsShown(ui->winMenu));
}

TEST_F(WinMenuTest, TheLevelPropertyAfterARopeWinIsTheDrawLevelBeforeTheCurrentOne) {
    UserConfig::Instance().SetCurLevel(12);
    StartLevel(Mode::RopeRescue, 1);
    // This win raises the rope level only, so the draw level stays 12 and the property reads 12 -
    // 1 = 11.
    Win();
    EXPECT_EQ(PlatformServices::analytics().properties().at("level_reach"), "11");
}

class LoseMenuTest : public MenuTest {};

TEST_F(LoseMenuTest, SkipWatchedRaisesTheLevelAndLoadsItButNotPastTheLastLevel) {
    StartLevel(Mode::DrawPee, 1);
    ui->ShowLoseMenu();
    // The ad must be ready before the press that asks for it. The level rises once GrantReward
    // reports the reward.
    RewardReady();
    Click("SkipBtn");
    GrantReward();
    Frames(kFadeCoveredFrames);
    EXPECT_EQ(game->LoadedLevelPath(), "Level/Level2");
    EXPECT_FALSE(IsShown(ui->loseMenu));
    EXPECT_TRUE(IsShown(ui->ingameMenu));
    StartLevel(Mode::DrawPee, 70);
    ui->ShowLoseMenu();
    RewardReady();
    Click("SkipBtn");
    GrantReward();
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 71);
    EXPECT_TRUE(IsShown(ui->transitionModeMenu));
}

TEST_F(LoseMenuTest, ReplayReloadsTheSameLevel) {
    StartLevel(Mode::DrawPee, 12);
    ui->ShowLoseMenu();
    Frames(40);
    EXPECT_NE(Active("Title"), nullptr);
    Click("ReplayBtn");
    Frames(kFadeCoveredFrames);
    EXPECT_EQ(game->LoadedLevelPath(), "Level/Level12");
    EXPECT_FALSE(IsShown(ui->loseMenu));
    EXPECT_TRUE(IsShown(ui->ingameMenu));
}

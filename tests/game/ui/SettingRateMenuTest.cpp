// The settings and rating pop-ups: the music toggle twice, the three toggles' flags and
// pictures, closing back to a refreshed main menu; star 2 then rate, rate without a star,
// and four stars kept across shows; the timings both pop-ups share.
#include <vector>

#include "engine/events/EventBus.h"
#include "engine/platform/PlatformServices.h"
#include "game/menukit/PopupMenu.h"
#include "game/services/EventVariables.h"
#include "game/services/InAppReviewManager.h"
#include "game/ui/RateMenu.h"
#include "game/ui/SettingMenu.h"
#include "tests/game/ui/MenuFixture.h"

// Drives the settings and rating pop-ups by clicking their buttons by name, then compares the
// profile in UserConfig with the pictures or stars that are active. Time moves only through
// counted frames, sixty to the second, so each check lands at a chosen point of an animation. The
// rating fixture shows its prompt in the set-up and keeps a pointer to it, while the settings
// tests open their menu themselves. The timing tests run the same two checks on both pop-ups,
// reaching each through pointers to members of UIManager.
class SettingMenuTest : public MenuTest {
protected:
    // 20 frames are 0.33 s. Opening uses the same count, so the clicks that follow land while the
    // panel is still in its 0.5 s growth.
    static constexpr int kPopOutFrames = 20;  // the 0.25 s shrink and a little

    void OpenSettings() {
        Click("SettingBtn");
        Frames(kPopOutFrames);
    }
    // False both for an inactive picture and for a name that is not found. It reads the object's
    // own flag, so a hidden parent does not change the answer.
    bool Lit(const std::string& name) {
        GameObject* object = MenuWiring::FindChild(ui->settingMenu->transform(), name);
        return object && object->activeSelf();
    }
};

TEST_F(SettingMenuTest, TheMusicToggleTwiceRestoresTheFlagAndAnnouncesBothChanges) {
    std::vector<bool> announced;
    // Registered before the first click so that no change is missed. The value is read at each
    // announcement, which keeps the order: off, then on.
    EventBus::Listen(
        EventVariables::ChangeMusic,
        [&] { announced.push_back(EventBus::ReadBool(EventVariables::ChangeMusic)); }, game);
    OpenSettings();
    Click("MusicBtn");
    EXPECT_FALSE(UserConfig::Instance().Music());
    EXPECT_TRUE(Lit("OffMusic"));
    EXPECT_FALSE(Lit("OnMusic"));
    Click("MusicBtn");
    EXPECT_TRUE(UserConfig::Instance().Music());
    EXPECT_TRUE(Lit("OnMusic"));
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));
}

TEST_F(SettingMenuTest, SoundAndVibrateFlipTheirFlagsAndTheNextShowReadsThem) {
    OpenSettings();
    Click("SoundBtn");
    Click("VibrateBtn");
    UserConfig& profile = UserConfig::Instance();
    EXPECT_FALSE(profile.Sound());
    EXPECT_FALSE(profile.Vibrate());
    EXPECT_TRUE(profile.Music());
    // Set directly in the profile after the click turned it off, so a lit OnSound proves that
    // showing the menu takes its pictures from the profile and not from the last click. Vibrate is
    // left off as the contrast.
    profile.SetSound(true);
    ui->ShowSettingMenu();
    EXPECT_TRUE(Lit("OnSound"));
    EXPECT_FALSE(Lit("OffSound"));
    EXPECT_TRUE(Lit("OffVibrate"));
}

TEST_F(SettingMenuTest, ClosingBringsTheMainMenuBackRefreshed) {
    OpenSettings();
    EXPECT_TRUE(IsShown(ui->settingMenu));
    // Changed while the settings are open, so the main menu can only read 12 below if closing
    // refreshes its text.
    UserConfig::Instance().SetCurLevel(12);
    Click("BackBtn");
    EXPECT_TRUE(IsShown(ui->settingMenu));  // still shrinking
    Frames(kPopOutFrames);
    EXPECT_FALSE(IsShown(ui->settingMenu));
    EXPECT_TRUE(IsShown(ui->mainMenu));
    // The main menu must be the last child of its parent, whose index is childCount - 1.
    EXPECT_EQ(ui->mainMenu->transform()->GetSiblingIndex(),
              ui->mainMenu->transform()->parent()->childCount() - 1);
    EXPECT_EQ(TextOf(ui->mainMenu, "LevelTxt")->text(), "Level 12/70");
}

class RateMenuTest : public MenuTest {
protected:
    // The review manager has to exist before the prompt is shown. The cast is unchecked, so
    // rateMenu must really hold a RateMenu once ShowRateMenu has run.
    void SetUp() override {
        MenuTest::SetUp();
        GameObject::Create("Review")->AddComponent<InAppReviewManager>();
        ui->ShowRateMenu();
        Frames(1);
        rate = static_cast<RateMenu*>(ui->rateMenu.get());
    }
    // Closes nothing itself: the caller has already pressed a button that starts the closing, and
    // 20 frames (0.33 s) outlast the 0.25 s shrink.
    void CloseAndWait() {
        Frames(20);
        EXPECT_FALSE(IsShown(ui->rateMenu));
    }
    // Tests compare this with a count taken beforehand, not with zero, so steps recorded earlier
    // do not matter.
    static size_t ReviewSteps() { return PlatformServices::review().steps().size(); }
    // Star n is found as "StarnBtn" and lands at index n - 1, so a choice of two stars reads true,
    // true, false, false, false.
    std::vector<bool> LitStars() {
        std::vector<bool> lit;
        for (int star = 1; star <= RateMenu::kStarCount; ++star)
            lit.push_back(
                MenuWiring::FindChild(rate->transform(), "Star" + std::to_string(star) + "Btn")
                    ->transform()
                    ->Find("Lit")
                    ->gameObject()
                    ->activeSelf());
        return lit;
    }
    RateMenu* rate = nullptr;
};

TEST_F(RateMenuTest, TwoStarsThenRateRecordsTheRatingWithoutAReview) {
    const size_t before = ReviewSteps();
    Click("Star2Btn");
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, false, false, false}));
    Click("RateBtn");
    Frames(4);
    EXPECT_TRUE(UserConfig::Instance().Rate());
    EXPECT_EQ(ReviewSteps(), before);
    CloseAndWait();
}

TEST_F(RateMenuTest, RatingWithoutTouchingAStarAsksForTheReview) {
    const size_t before = ReviewSteps();
    // An untouched prompt already stands at the full score with every star lit, which is why
    // pressing Rate straight away counts as five stars.
    EXPECT_EQ(rate->scoreRate, 5);
    EXPECT_EQ(LitStars(), std::vector<bool>(5, true));
    Click("RateBtn");
    Frames(4);
    EXPECT_TRUE(UserConfig::Instance().Rate());
    EXPECT_GT(ReviewSteps(), before);
    CloseAndWait();
}

TEST_F(RateMenuTest, FourStarsStayChosenWhenTheClosedPromptShowsAgain) {
    Click("Star4Btn");
    Click("CloseBtn");
    CloseAndWait();
    EXPECT_FALSE(UserConfig::Instance().Rate());
    ui->ShowRateMenu();
    Frames(1);
    // The same object is shown again, so the score of 4 lives on in the menu itself; closing
    // without Rate left the profile's flag unset.
    EXPECT_EQ(ui->rateMenu.get(), rate);
    EXPECT_EQ(rate->scoreRate, 4);
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, true, true, false}));
}

// Both pop-ups share one rhythm: the backdrop dims in 0.25 s while the panel grows in 0.5 s
// (overshooting on the way); out, the backdrop clears in 0.1 s and the panel shrinks in 0.25 s.
struct PopupCase {
    const char* name;
    // Pointers to members, because the parameter values are not tied to any one test's ui. Each
    // test applies them to its own in Open.
    void (UIManager::*show)();
    Ref<UIMenu> UIManager::*menu;
};

class PopupTimingTest : public MenuTest, public ::testing::WithParamInterface<PopupCase> {
protected:
    // The menu is read after the show call, so the pointer is the one that this show leaves in
    // UIManager.
    UIMenu* Open() {
        (ui->*GetParam().show)();
        return (ui->*GetParam().menu).get();
    }
    static float Alpha(UIMenu* menu) {
        return MenuWiring::FindChild(menu->transform(), "Bg")->GetComponent<Image>()->color().a;
    }
    static float PanelScale(UIMenu* menu) {
        return MenuWiring::FindChild(menu->transform(), "Popup")->transform()->localScale().x;
    }
};

TEST_P(PopupTimingTest, InTakesHalfASecondWithTheBackdropInAQuarter) {
    UIMenu* menu = Open();
    // The counts add up from the opening: 8, 16, 24 and 31 frames give 0.13, 0.27, 0.4 and 0.52 s.
    Frames(8);  // 0.13 s
    EXPECT_GT(Alpha(menu), 0.3f);
    EXPECT_LT(Alpha(menu), 0.6f);
    Frames(8);  // 0.27 s
    EXPECT_FLOAT_EQ(Alpha(menu), PopupMenu::kDimAlpha);
    Frames(8);  // 0.4 s: still overshooting
    EXPECT_GT(PanelScale(menu), 1.01f);
    Frames(7);  // 0.52 s
    EXPECT_FLOAT_EQ(PanelScale(menu), 1.0f);
}

TEST_P(PopupTimingTest, OutTakesAQuarterWithTheBackdropGoneInATenth) {
    UIMenu* menu = Open();
    // 0.67 s, past the 0.5 s growth, so hiding starts from a panel at rest.
    Frames(40);
    menu->Hide();
    Frames(7);  // 0.12 s
    EXPECT_FLOAT_EQ(Alpha(menu), 0.0f);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    // 13 frames since Hide, just short of the 0.25 s shrink: the object must stay active until the
    // panel is done, though the backdrop cleared long before. Four more frames pass the end.
    Frames(6);  // 0.22 s
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    Frames(4);  // 0.28 s
    EXPECT_FALSE(menu->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Menus, PopupTimingTest,
    ::testing::Values(PopupCase{"Settings", &UIManager::ShowSettingMenu, &UIManager::settingMenu},
                      PopupCase{"Rate", &UIManager::ShowRateMenu, &UIManager::rateMenu}),
    [](const auto& info) { return std::string(info.param.name); });

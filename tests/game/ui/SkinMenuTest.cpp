// The skin shop and the try-skin offer: a new profile's in-use marks, getting male skin 3 with
// a watched ad (marks, profile, main-menu character), an ad not watched, closing the shop over
// the win menu or the main menu, and the offer's late lose-it button and its two choices.
#include "engine/ui/EventSystem.h"
#include "game/ui/TrySkinMenu.h"
#include "tests/game/ui/SkinFixture.h"

using SkinMenuTest = SkinTest;

// Skin 0 of each type counts as owned and worn from the start, so its entry reads "Used" and the
// others "Buy".
TEST_F(SkinMenuTest, ANewProfileShowsTheFirstSkinOfEachTypeInUseAndTheRestToGet) {
    SkinMenu* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Keeps the loop below from passing on an empty or nearly empty shop.
    ASSERT_GE(shop->items().size(), 16u);
    for (const Ref<SkinItemUI>& item : shop->items())
        EXPECT_EQ(Shown(item.get()), item->id == 0 ? "Used" : "Buy") << item->gameObject()->name();
}

TEST_F(SkinMenuTest, GettingMaleSkin3MovesTheMarkWithinItsTypeAndDressesTheMainMenu) {
    SkinMenu* shop = OpenShop();
    // The ad has to be ready before the press; the reward is granted after it, and only then may
    // the profile and the marks change.
    RewardReady();
    PressOn(Entry(shop, eTypeCharacter::Male, 3), "Buy");
    GrantReward();
    Frames(1);
    // A reference to the shared profile, so the later checks through it see the change back to
    // skin 0 as well.
    const UserConfig& profile = UserConfig::Instance();
    EXPECT_TRUE(profile.HasSkin(eTypeCharacter::Male, 3));
    EXPECT_EQ(profile.SkinMaleUsing(), 3);
    EXPECT_EQ(profile.SkinFemaleUsing(), 0);
    EXPECT_EQ(Shown(Entry(shop, eTypeCharacter::Male, 3)), "Used");
    // Skin 0 is still owned, so it falls back to "Use" and not to "Buy". The female entries keep
    // their marks because each type has its own skin in use.
    EXPECT_EQ(Shown(Entry(shop, eTypeCharacter::Male, 0)), "Use");
    EXPECT_EQ(Shown(Entry(shop, eTypeCharacter::Female, 0)), "Used");
    EXPECT_EQ(Shown(Entry(shop, eTypeCharacter::Female, 3)), "Buy");
    EXPECT_EQ(MainMenuCharacter()->skeleton().skinName(), SkinName(eTypeCharacter::Male, 3));
    // Using the old skin again moves the mark back without an ad.
    PressOn(Entry(shop, eTypeCharacter::Male, 0), "Use");
    EXPECT_EQ(Shown(Entry(shop, eTypeCharacter::Male, 3)), "Use");
    EXPECT_EQ(profile.SkinMaleUsing(), 0);
}

TEST_F(SkinMenuTest, AnAdNotWatchedGrantsNothing) {
    SkinMenu* shop = OpenShop();
    // Pressed without RewardReady, and no reward is granted in the second that follows, so the
    // entry must still offer "Buy".
    PressOn(Entry(shop, eTypeCharacter::Female, 2), "Buy");
    Frames(60);
    EXPECT_FALSE(UserConfig::Instance().HasSkin(eTypeCharacter::Female, 2));
    EXPECT_EQ(Shown(Entry(shop, eTypeCharacter::Female, 2)), "Buy");
    EXPECT_EQ(UserConfig::Instance().SkinFemaleUsing(), 0);
}

TEST_F(SkinMenuTest, ClosingGoesBackToTheMainMenuUnlessTheWinMenuIsShown) {
    OpenShop();
    // Hidden by hand so that seeing it again can only be the work of closing the shop.
    ui->mainMenu->Hide();
    PressIn(ui->skinMenu, "CloseBtn");
    EXPECT_FALSE(IsShown(ui->skinMenu));
    EXPECT_TRUE(IsShown(ui->mainMenu));

    // The second half opens the shop over a won level. There closing must leave the win menu in
    // place and not bring up the main menu.
    StartLevel(Mode::DrawPee, 1);
    Win();
    OpenShop();
    PressIn(ui->skinMenu, "CloseBtn");
    EXPECT_FALSE(IsShown(ui->skinMenu));
    EXPECT_TRUE(IsShown(ui->winMenu));
    EXPECT_FALSE(IsShown(ui->mainMenu));
}

// Adds the state in which the offer appears, a test of whether its late button can be reached, and
// the checks shared by both ways of ending the cycle.
class TrySkinMenuTest : public SkinTest {
protected:
    // 200 frames are 3.33 s, a little more than the 3.2 s that the wait and the pop take together.
    static constexpr int kLoseItShownFrames = 200;  // 3 s wait and the 0.2 s pop

    // The fifth win of a cycle whose reward is female skin 2.
    void OfferFemaleSkin2() {
        // The profile is filled in before the menu is shown, because the offer takes its skin from
        // there. Type 1 is the female one here.
        UserConfig& profile = UserConfig::Instance();
        profile.SetAmountPlay(5);
        profile.SetTypeSkinReward(1);
        profile.SetIdSkinReward(2);
        ui->ShowTrySkinMenu();
        Frames(1);
    }
    // Whether a press at the lose-it button's centre would land on it.
    bool LoseItTakesAPress() {
        GameObject* button = MenuWiring::FindChild(ui->trySkinMenu->transform(), "LoseItBtn");
        auto corners = dynamic_cast<RectTransform*>(button->transform())->GetWorldCorners();
        Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        for (GameObject* hit = EventSystem::RaycastTop(centre); hit;
             hit = hit->transform()->parent() ? hit->transform()->parent()->gameObject() : nullptr)
            if (hit == button) return true;
        return false;
    }
    // An ended cycle has a play count of 0 and a reward number of -1, whether the player tried the
    // skin or lost it.
    void ExpectCycleReset() {
        EXPECT_EQ(UserConfig::Instance().AmountPlay(), 0);
        EXPECT_EQ(UserConfig::Instance().IdSkinReward(), -1);
        EXPECT_FALSE(IsShown(ui->trySkinMenu));
    }
};

TEST_F(TrySkinMenuTest, ShowsTheOfferedSkinOnTheCharacterOfItsType) {
    OfferFemaleSkin2();
    GameObject* female = MenuWiring::FindChild(ui->trySkinMenu->transform(), "FemaleAnim");
    GameObject* male = MenuWiring::FindChild(ui->trySkinMenu->transform(), "MaleAnim");
    EXPECT_TRUE(female->activeSelf());
    EXPECT_FALSE(male->activeSelf());
    // The offer wears the menu name, id, and not the idWin used in levels.
    EXPECT_EQ(female->GetComponent<SkeletonGraphic>()->skeleton().skinName(),
              SkinName(eTypeCharacter::Female, 2));
}

TEST_F(TrySkinMenuTest, LoseItIsOutOfReachForThreeSecondsThenEndsTheCycle) {
    OfferFemaleSkin2();
    // With the one frame spent in opening, 171 frames have passed, just under the three seconds.
    Frames(170);  // 2.85 s
    EXPECT_FALSE(LoseItTakesAPress());
    PressBack();  // nor may the back key turn the offer down yet
    EXPECT_TRUE(IsShown(ui->trySkinMenu));
    // The other 30 frames bring the wait to the full count, past the end of the pop.
    Frames(kLoseItShownFrames - 170);
    EXPECT_TRUE(LoseItTakesAPress());
    PressIn(ui->trySkinMenu, "LoseItBtn");
    ExpectCycleReset();
    EXPECT_FALSE(UserConfig::Instance().HasSkin(eTypeCharacter::Female, 2));
}

TEST_F(TrySkinMenuTest, TryingNeedsTheWholeAdThenGrantsWearsAndEndsTheCycle) {
    OfferFemaleSkin2();
    // The first press comes with no ad ready: after a second the offer is still open and nothing
    // is granted. The second press, with the ad ready, must still work.
    PressIn(ui->trySkinMenu, "TrySkinBtn");
    Frames(60);
    EXPECT_TRUE(IsShown(ui->trySkinMenu));
    EXPECT_FALSE(UserConfig::Instance().HasSkin(eTypeCharacter::Female, 2));
    RewardReady();
    PressIn(ui->trySkinMenu, "TrySkinBtn");
    GrantReward();
    Frames(1);
    EXPECT_TRUE(UserConfig::Instance().HasSkin(eTypeCharacter::Female, 2));
    EXPECT_EQ(UserConfig::Instance().SkinFemaleUsing(), 2);
    ExpectCycleReset();
}

// A cycle past five (the app closed on the offer) is not reset by the offer.
TEST_F(TrySkinMenuTest, LoseItKeepsACountOtherThanFive) {
    OfferFemaleSkin2();
    // Changed after the offer was shown, so the button has to go by the count at the moment of the
    // press. At 6 the menu closes, but the count and the reward number 2 both stay.
    UserConfig::Instance().SetAmountPlay(6);
    Frames(kLoseItShownFrames);
    PressIn(ui->trySkinMenu, "LoseItBtn");
    EXPECT_EQ(UserConfig::Instance().AmountPlay(), 6);
    EXPECT_EQ(UserConfig::Instance().IdSkinReward(), 2);
    EXPECT_FALSE(IsShown(ui->trySkinMenu));
}

TEST_F(SkinMenuTest, TheMouseWheelOverTheGridScrollsItWithinItsEdges) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    SkinMenu* shop = OpenShop();
    GameObject* grid = MenuWiring::FindChild(shop->transform(), "Scroll");
    auto* content = dynamic_cast<RectTransform*>(
        MenuWiring::FindChild(grid->transform(), "Content")->transform());
    auto centreOf = [shop](const char* name) {
        auto corners = dynamic_cast<RectTransform*>(
                           MenuWiring::FindChild(shop->transform(), name)->transform())
                           ->GetWorldCorners();
        return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    };
    // Sends the wheel movement at a given point and runs one frame so that the grid can take it
    // in.
    auto turn = [this](float notches, Vector2 at) {
        input->Scroll({0.0f, notches}, at);
        Frames(1);
    };
    const Vector2 overGrid = centreOf("Scroll");
    turn(-1.0f, overGrid);  // towards the player: further down the grid
    // The step is measured and not written as a number. Two more notches must then give three
    // times as much, which needs a grid long enough not to reach its lower edge by then.
    const float oneNotch = content->anchoredPosition().y;
    EXPECT_GT(oneNotch, 0.0f);
    turn(-2.0f, overGrid);
    EXPECT_NEAR(content->anchoredPosition().y, 3.0f * oneNotch, 0.01f);
    // Far more than the three notches turned so far, so without the limit the offset would go
    // below zero.
    turn(100.0f, overGrid);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f) << "kept at the top edge";
    // Turned downwards on purpose: the grid stands at its top edge, where an upward turn would
    // leave 0 even if the header did scroll it.
    turn(-1.0f, centreOf("Header"));
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f) << "the header does not scroll";
}

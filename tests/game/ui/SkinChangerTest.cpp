// The level changers in the shipped parts: characters wear the equipped skin's level name,
// toilets reset their skeleton's slots when a female skin is equipped and not for a male one.
#include "game/core/SkinChanger.h"
#include "game/core/ToiletChanger.h"
#include "game/ui/SkinEquip.h"
#include "tests/game/ui/SkinFixture.h"

using SkinChangerTest = SkinTest;

// Both numbers go into the profile before the characters are spawned, and the frame after lets the
// changers act. Each type gets its own number, which keeps the two lookups apart.
TEST_F(SkinChangerTest, CharactersWearTheEquippedSkinOfTheirType) {
    UserConfig::Instance().SetSkinMaleUsing(5);
    UserConfig::Instance().SetSkinFemaleUsing(4);
    GameObject* male = Spawn("Level/Pieces/Male");
    GameObject* female = Spawn("Level/Pieces/Female");
    Frames(1);
    auto skinOf = [](GameObject* character) {
        return character->transform()
            ->Find("Body")
            ->GetComponent<SkeletonAnimation>()
            ->skeleton()
            .skinName();
    };
    // Levels use the catalogue's idWin, whereas the menus use id, the name that SkinName returns.
    EXPECT_EQ(skinOf(male), game->skinCatalog->SkinsOf(eTypeCharacter::Male)[5].idWin);
    EXPECT_EQ(skinOf(female), game->skinCatalog->SkinsOf(eTypeCharacter::Female)[4].idWin);
    EXPECT_TRUE(Debug::errors().empty());
}

// The number 40 has no entry in the catalogue. The changer must log the error with its object's
// name and the number, and the skeleton stays on "default".
TEST_F(SkinChangerTest, AnEquippedSkinTheCatalogueLacksIsReportedAndLeavesTheSkeleton) {
    UserConfig::Instance().SetSkinMaleUsing(40);
    auto* changer = Spawn("Level/Pieces/Male")->GetComponentsInChildren<SkinChanger>(true)[0];
    Frames(1);
    EXPECT_EQ(changer->skeletonAnimation->skeleton().skinName(), "default");
    EXPECT_TRUE(AnyErrorMentions("SkinChanger on 'Body': the catalogue has no skin 40"));
}

TEST_F(SkinChangerTest, AFemaleSkinResetsTheToiletsAndAMaleOneLeavesThem) {
    std::vector<Skeleton*> signs;
    for (const char* toilet :
         {"Level/Pieces/ToiletFemale", "Level/Pieces/ToiletMale", "Level/Pieces/ToiletBoth"})
        for (ToiletChanger* changer : Spawn(toilet)->GetComponentsInChildren<ToiletChanger>(true))
            signs.push_back(&changer->anim->skeleton());
    // Three parts bring four signs, so one part holds more than one changer. The count is asserted
    // because all_of is true for an empty list and the checks below would then pass with nothing
    // to look at.
    ASSERT_EQ(signs.size(), 4u);
    // Lets the changers finish their start before the tint goes on.
    Frames(1);
    auto tint = [&](Color color) {
        for (Skeleton* sign : signs)
            sign->slots()[0].color = color;
    };
    auto allTinted = [&](Color color) {
        return std::all_of(signs.begin(), signs.end(),
                           [&](Skeleton* sign) { return sign->slots()[0].color == color; });
    };
    // Black serves as a marker on the first slot of each sign: it survives the male skin, and a
    // reset puts white back. No frame runs between Equip and the check, so the reset has to happen
    // within the call.
    tint(Color::black());
    SkinEquip::Equip(eTypeCharacter::Male, 1);
    EXPECT_TRUE(allTinted(Color::black()));
    SkinEquip::Equip(eTypeCharacter::Female, 1);
    EXPECT_TRUE(allTinted(Color::white()));
    EXPECT_EQ(UserConfig::Instance().SkinFemaleUsing(), 1);
}

// The player profile: defaults of a new install, write-through, the stored list form after
// the first start, what a restart reloads and what it does not, rooms and the daily bonus.
#include "game/core/UserConfig.h"

#include <ctime>

#include "engine/platform/PlatformServices.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PrefsIntList.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayVariables.h"
#include "game/core/LocalDateTime.h"
#include "game/core/ShopSkinCatalog.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/TarvexBridge.h"
#include "tests/game/core/CoreFixture.h"

using G = GameplayVariables;

// Tests on this fixture drive the single UserConfig instance, then compare its getters with the
// raw PlayerPrefs keys, because memory and storage can differ. Init() loads the stored values,
// setters change memory and write their key, and Restart() loads the profile again from what was
// stored. A key planted by a test must therefore be set before Init() to be seen. Tests that skip
// Init() work on a zeroed profile.
class UserConfigTest : public CoreTest {
protected:
    UserConfig& profile() { return UserConfig::Instance(); }
};

TEST_F(UserConfigTest, NewInstallStartsAtLevelOneWithEverythingOn) {
    profile().Init();
    EXPECT_EQ(profile().CurLevel(), 1);
    EXPECT_EQ(profile().BestLevel(), 1);
    EXPECT_EQ(profile().CurLevelRopeRescue(), 1);
    EXPECT_EQ(profile().BestLevelRopeRescue(), 1);
    EXPECT_EQ(profile().Coin(), 0);
    EXPECT_TRUE(profile().Music());
    EXPECT_TRUE(profile().Sound());
    EXPECT_TRUE(profile().Vibrate());
    EXPECT_TRUE(profile().HasAds());
    EXPECT_FALSE(profile().Rate());
    EXPECT_EQ(profile().AmountPlay(), 0);
    EXPECT_EQ(profile().SkinMaleUsing(), 0);
    EXPECT_EQ(profile().SkinFemaleUsing(), 0);
    EXPECT_EQ(profile().IdSkinReward(), -1);
    EXPECT_EQ(profile().TypeSkinReward(), -1);
    EXPECT_TRUE(profile().HasSkin(eTypeCharacter::Male, 0));
    EXPECT_TRUE(profile().HasSkin(eTypeCharacter::Female, 0));
    EXPECT_FALSE(profile().HasSkin(eTypeCharacter::Male, 1));
    // The marker makes later starts skip the first-start setup, so the skin lists are then taken
    // as stored.
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstPlay"), 1);
    // Loading writes nothing but the first-start marker and the two skin lists.
    EXPECT_EQ(PlayerPrefs::Entries().size(), 3u);
}

// Before Init() a getter gives the plain zero value and not the new-install default: best level 0
// instead of 1, music off instead of on.
TEST_F(UserConfigTest, BeforeInitTheProfileReadsZerosAndEmptyLists) {
    EXPECT_EQ(profile().BestLevel(), 0);
    EXPECT_FALSE(profile().Music());
    EXPECT_TRUE(profile().skinMaleOwner.empty());
}

// After a first start the two copies of a skin list differ: memory holds {0, 0} while the key
// holds a single 0. The test follows that difference through an unlock and a restart.
TEST_F(UserConfigTest, FirstStartHoldsSkinZeroTwiceAndStoresLaterSkinsAfterBoth) {
    profile().Init();
    EXPECT_EQ(profile().skinMaleOwner, (std::vector<int>{0, 0}));
    EXPECT_EQ(profile().skinFemaleOwner, (std::vector<int>{0, 0}));
    EXPECT_EQ(PlayerPrefs::GetString("SkinMaleOwner"), "AQAAAAA=");  // [0]
    EXPECT_EQ(PlayerPrefs::GetString("SkinFemaleOwner"), "AQAAAAA=");

    // Unlocking appends to the list in memory and writes that whole list, so the doubled zero
    // reaches storage only now, and only for the type unlocked.
    profile().UnLockSkin(eTypeCharacter::Male, 3);
    EXPECT_EQ(PlayerPrefs::GetString("SkinMaleOwner"), "AQAAAAAAAAAAAwAAAA==");  // [0, 0, 3]
    EXPECT_EQ(PlayerPrefs::GetString("SkinFemaleOwner"), "AQAAAAA=");

    Restart();
    EXPECT_EQ(profile().skinMaleOwner, (std::vector<int>{0, 0, 3}));
    EXPECT_EQ(profile().skinFemaleOwner, (std::vector<int>{0}));
}

TEST_F(UserConfigTest, AnyTypeOtherThanMaleUsesTheFemaleList) {
    // UnLockSkin tests for Male alone, so an unexpected value such as 7 is not refused but lands
    // in the female list.
    profile().UnLockSkin(static_cast<eTypeCharacter>(7), 2);
    EXPECT_TRUE(profile().HasSkin(eTypeCharacter::Female, 2));
    EXPECT_FALSE(profile().HasSkin(eTypeCharacter::Male, 2));
}

TEST_F(UserConfigTest, ReplayingAnOldLevelKeepsTheBestAndARestartResumesAtTheBest) {
    PlayerPrefs::SetInt(G::bestLevel, 9);
    profile().Init();
    // The stored best only rises: choosing 4 with 9 stored changes the current level and leaves
    // the key at 9. The current level has no stored value that a restart honours; it is set from
    // the best, so the 4 is lost.
    profile().SetCurLevel(4);
    EXPECT_EQ(profile().CurLevel(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(G::bestLevel), 9);
    Restart();
    EXPECT_EQ(profile().CurLevel(), 9);
}

TEST_F(UserConfigTest, LevelSeventyOneIsAcceptedAndRaisesTheBest) {
    profile().Init();
    profile().SetCurLevel(71);
    // The two modes keep their bests under separate keys, so 71 and 36 must come back without
    // mixing.
    profile().SetCurLevelRopeRescue(36);
    EXPECT_EQ(PlayerPrefs::GetInt(G::bestLevel), 71);
    EXPECT_EQ(PlayerPrefs::GetInt(G::bestLevelRopeRescue), 36);
    Restart();
    EXPECT_EQ(profile().CurLevel(), 71);
    EXPECT_EQ(profile().CurLevelRopeRescue(), 36);
}

TEST_F(UserConfigTest, RunningTotalsAreWrittenButNotLoaded) {
    profile().Init();
    profile().SetTotalSpend(50);
    profile().SetTotalEarn(70);
    EXPECT_EQ(PlayerPrefs::GetInt(G::totalSpend), 50);
    Restart();
    EXPECT_EQ(profile().TotalSpend(), 0);
    EXPECT_EQ(profile().TotalEarn(), 0);
    // The total in memory restarted from 0, so this write replaces the stored 50 with 5; nothing
    // adds them up to 55.
    profile().SetTotalSpend(5);
    EXPECT_EQ(PlayerPrefs::GetInt(G::totalSpend), 5);
}

TEST_F(UserConfigTest, StoredSwitchesAreTrueOnlyForExactlyOne) {
    struct Case {
        int stored;
        bool expected;
    };
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        // The profile is cleared for each case so that Init() loads the value planted next instead
        // of keeping the previous one.
        UserConfig::Reset();
        PlayerPrefs::SetInt(G::music, c.stored);
        // Music defaults to on and rate to off, so using both shows that a stored value decides
        // the result whatever the default: a stored 2 turns music off as well.
        PlayerPrefs::SetInt(G::rate, c.stored);
        profile().Init();
        EXPECT_EQ(profile().Music(), c.expected) << "stored " << c.stored;
        EXPECT_EQ(profile().Rate(), c.expected) << "stored " << c.stored;
    }
}

TEST_F(UserConfigTest, SettersWriteTheirKeyAtOnce) {
    profile().SetCoin(120);
    profile().SetVibrate(false);
    profile().SetIdSkinReward(4);
    profile().SetRetendDay(3);
    EXPECT_EQ(PlayerPrefs::GetInt(G::coin), 120);
    // Reading with a default of 1 makes a missing key fail here; only a stored 0 passes.
    EXPECT_EQ(PlayerPrefs::GetInt(G::vibrate, 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(G::idSkinReward), 4);
    EXPECT_EQ(profile().RetendDay(), 3);
}

TEST_F(UserConfigTest, RoomsOutsideZeroToTwoAreIgnored) {
    profile().UnlockObjRoom(3, 1);
    profile().UnlockObjRoom(-1, 1);
    EXPECT_FALSE(profile().HasUnlockObjRoom(3, 1));
    // This can hold only because Init() was not called: a first start would itself write three
    // entries.
    EXPECT_TRUE(PlayerPrefs::Entries().empty());

    // Each room has its own list and key, so item 4 unlocked in room 1 stays locked in room 0.
    profile().UnlockObjRoom(1, 4);
    EXPECT_TRUE(profile().HasUnlockObjRoom(1, 4));
    EXPECT_FALSE(profile().HasUnlockObjRoom(0, 4));
    EXPECT_EQ(PlayerPrefs::GetString("DecorMusician"), "AQQAAAA=");  // [4]
}

TEST_F(UserConfigTest, AMalformedListLoadsEmptyAndTheProfileGoesOn) {
    // With the marker planted, Init() treats this as a later start. On a first start it would put
    // skin 0 into the male list, and the empty result of the failed load could not be seen.
    PlayerPrefs::SetInt("IsFirstPlay", 1);
    PlayerPrefs::SetString("DecorKiller", "AgAAAAA=");  // type tag 2
    PlayerPrefs::SetString("SkinMaleOwner", "AQAA");    // 3 bytes
    PlayerPrefs::SetInt(G::coin, 8);
    profile().Init();
    EXPECT_TRUE(profile().decorRoomKiller.empty());
    EXPECT_TRUE(profile().skinMaleOwner.empty());
    EXPECT_EQ(profile().Coin(), 8);
}

namespace {
// A catalogue of `male` and `female` unnamed skins.
std::unique_ptr<ShopSkinCatalog> CatalogOf(int male, int female) {
    auto catalog = std::make_unique<ShopSkinCatalog>();
    // Entry 0 holds the male skins and entry 1 the female ones; the reward check relies on this
    // order.
    catalog->dataItems.resize(2);
    catalog->dataItems[0].infoItems.resize(male);
    catalog->dataItems[1].infoItems.resize(female);
    return catalog;
}
}  // namespace

TEST_F(UserConfigTest, ASkinCanBeRewardedWhileEitherTypeHasOneNotOwned) {
    profile().Init();
    EXPECT_FALSE(profile().CanRewardSkin(*CatalogOf(1, 1)));
    // The female list in memory is {0, 0}, two entries for two skins, yet skin 1 is still missing.
    // The check has to look for each index; comparing list lengths would wrongly answer no.
    EXPECT_TRUE(profile().CanRewardSkin(*CatalogOf(1, 2)));
    EXPECT_TRUE(profile().CanRewardSkin(*CatalogOf(3, 1)));
    profile().UnLockSkin(eTypeCharacter::Female, 1);
    EXPECT_FALSE(profile().CanRewardSkin(*CatalogOf(1, 2)));
}

TEST_F(UserConfigTest, TheRewardCheckReadsTheGameManagersCatalogue) {
    Write("Data/Skins", R"({"components": [{"type": "ShopSkinCatalog", "fields": {"dataItems": [
        {"eTypeCharacter": "Male", "infoItems": [{"id": "a"}, {"id": "b"}]},
        {"eTypeCharacter": "Female", "infoItems": [{"id": "c"}]}]}}]})");
    profile().Init();
    // The overload without an argument takes its catalogue from the GameManager, so this must be
    // set before the first check. Ownership goes by position, not by id: skin "b" is unlocked
    // below as index 1.
    GameManager::Instance()->skinCatalog =
        Resources::LoadPrefab("Data/Skins")->GetComponent<ShopSkinCatalog>();
    EXPECT_TRUE(profile().CanRewardSkin());
    profile().UnLockSkin(eTypeCharacter::Male, 1);
    EXPECT_FALSE(profile().CanRewardSkin());
}

// The daily bonus on a wall clock fixed by the test.
class DailyBonusTest : public UserConfigTest {
protected:
    void SetUp() override {
        UserConfigTest::SetUp();
        // The wall clock is shared by the whole process, so its value is kept before the test
        // moves it. The date is fixed before Init() so that the profile never loads under the real
        // date.
        saved = WallClock::now();
        SetLocalNoon(22);
        profile().Init();
    }
    void TearDown() override {
        WallClock::SetStart(saved);
        UserConfigTest::TearDown();
    }
    // Sets the clock to 12:00 local time on the given day of December 2026. In std::tm the year
    // counts from 1900 and months from 0, so December is 11; tm_isdst of -1 lets mktime decide on
    // daylight saving. Building from local time gives the same calendar day in every time zone.
    static void SetLocalNoon(int decemberDay) {
        std::tm local{};
        local.tm_year = 2026 - 1900;
        local.tm_mon = 11;
        local.tm_mday = decemberDay;
        local.tm_hour = 12;
        local.tm_isdst = -1;
        WallClock::SetStart(std::chrono::system_clock::from_time_t(std::mktime(&local)));
    }
    static std::string LastOpen() { return PlayerPrefs::GetString(G::lastTimeOpen); }

    WallClock::TimePoint saved;
};

// A count of 0 grants the bonus by itself, with no stored date needed. The clock stands at noon,
// but the date is recorded as midnight.
TEST_F(DailyBonusTest, TheFirstBonusCountsOneAndRecordsTodayAtMidnight) {
    EXPECT_TRUE(profile().CanShowDailyBonus());
    EXPECT_EQ(profile().DailyLogin(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(G::dailyLogin), 1);
    EXPECT_EQ(LastOpen(), "2026-12-22T00:00:00");
}

// CanShowDailyBonus() is no plain query: when it answers true it also raises the count and records
// today, so a second call on the same day answers false. Days 22, 23 and 26 give counts 1, 2 and
// 3.
TEST_F(DailyBonusTest, TheCounterAdvancesOncePerCalendarDay) {
    ASSERT_TRUE(profile().CanShowDailyBonus());
    EXPECT_FALSE(profile().CanShowDailyBonus());
    SetLocalNoon(23);
    EXPECT_TRUE(profile().CanShowDailyBonus());
    EXPECT_FALSE(profile().CanShowDailyBonus());
    EXPECT_EQ(profile().DailyLogin(), 2);
    EXPECT_EQ(LastOpen(), "2026-12-23T00:00:00");
    SetLocalNoon(26);  // days missed still count as one more
    EXPECT_TRUE(profile().CanShowDailyBonus());
    EXPECT_EQ(profile().DailyLogin(), 3);
}

TEST_F(DailyBonusTest, EachNewCountIsReportedAsTheDaysPlayed) {
    PlatformServices::Reset();
    // The bridge and its analytics must exist before the bonus is claimed, since the report is
    // sent from within CanShowDailyBonus().
    GameObject* services = GameObject::Create("Services");
    auto* bridge = services->AddComponent<TarvexBridge>();
    bridge->analytics = services->AddComponent<AnalyticsManager>();
    const auto& properties = PlatformServices::analytics().properties();
    ASSERT_TRUE(profile().CanShowDailyBonus());
    EXPECT_EQ(properties.at("days_playing"), "1");
    SetLocalNoon(23);
    ASSERT_TRUE(profile().CanShowDailyBonus());
    EXPECT_EQ(properties.at("days_playing"), "2");
}

TEST_F(DailyBonusTest, AStoredDateThatDoesNotParseCountsAsADayAgo) {
    // A count above 0 rules out the first-bonus case, so the grant can come only from how the
    // unreadable date is treated. The claim also replaces that date with one in the recorded
    // format.
    profile().SetDailyLogin(3);
    PlayerPrefs::SetString(G::lastTimeOpen, "22/12/2026 00:00");
    EXPECT_TRUE(profile().CanShowDailyBonus());
    EXPECT_EQ(profile().DailyLogin(), 4);
    EXPECT_EQ(LastOpen(), "2026-12-22T00:00:00");
}

// A missing date is treated differently from an unreadable one: it counts as today, so no bonus is
// due and the count stays at 2.
TEST_F(DailyBonusTest, WithACountButNoStoredDateTodayIsAssumed) {
    profile().SetDailyLogin(2);
    EXPECT_FALSE(profile().CanShowDailyBonus());
    EXPECT_EQ(profile().DailyLogin(), 2);
}

TEST(LocalDateTimeTest, ParsesOnlyTheRecordedFormat) {
    EXPECT_EQ(LocalDateTime::Format(*LocalDateTime::Parse("2026-12-22T00:00:00")),
              "2026-12-22T00:00:00");
    EXPECT_EQ(
        *LocalDateTime::Parse("2026-12-23T00:00:00") - *LocalDateTime::Parse("2026-12-22T00:00:00"),
        LocalDateTime::kSecondsPerDay);
    // Besides other layouts, the parser must refuse dates and hours that do not exist (30
    // February, hour 25), trailing characters after a full match, and numbers without leading
    // zeros.
    for (const char* bad : {"", "2026-12-22", "2026-02-30T00:00:00", "2026-12-22T00:00:00Z",
                            "2026-12-22T25:00:00", "12/22/2026 00:00:00", "2026-1-2T0:0:0"})
        EXPECT_FALSE(LocalDateTime::Parse(bad).has_value()) << bad;
}

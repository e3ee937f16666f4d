// The bridge: the interstitial capping rule, level start and retry names, typed parameters
// in order, ad events with left-out parameters, the show events' attribution twin and the
// store page of each platform.
#include "game/services/TarvexBridge.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/StoreOpener.h"
#include "game/services/RemoteConfig.h"
#include "tests/game/services/FakeAdNetwork.h"
#include "tests/game/services/ServicesFixture.h"

namespace {
// One row of the interstitial capping table: the player's state, the seconds waited since the
// bridge started, and whether an ad should show. The stored fields replace remote values only when
// they are not negative, so zero remains usable as a real threshold.
struct CappingCase {
    const char* name;
    bool hasAds;
    int bestLevel;
    float secondsSinceStart;
    bool skipCheckCappingTime;
    bool shown;
    int storedLevelShowAds = -1;  // -1: nothing stored
    float storedTimeShowAds = -1;
};

// Returns the parameters of the first event with this name, so later events of the same name are
// not looked at. A missing event fails the test, which keeps an expected empty list from matching
// an event that was never logged.
std::vector<AnalyticsParameter> ParamsOf(const std::string& event) {
    for (const auto& e : PlatformServices::analytics().events())
        if (e.name == event) return e.params;
    ADD_FAILURE() << "no event " << event;
    return {};
}
}  // namespace

// Puts a bridge on a fake ad network whose answers the test gives by hand. Because SetUp runs for
// every parameter row, preferences, events and the capping clock start afresh in each case.
class TarvexBridgeTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto network = std::make_unique<FakeAdNetwork>();
        // The pointer is taken before the move, since PlatformServices owns the network afterwards
        // and the fixture only borrows it.
        ads = network.get();
        PlatformServices::Provide(std::move(network));
        bridge = MakeBridge();
        Frames(1);  // the bridge starts: the capping clock begins now
        ads->FinishInitialize();
        // Only the interstitial unit is made ready here; a test that shows a rewarded ad must add
        // that unit itself.
        ads->ready.insert(bridge->adsManager->adInterUnitId);
    }

    FakeAdNetwork* ads = nullptr;
    TarvexBridge* bridge = nullptr;
};

class CappingTest : public TarvexBridgeTest, public ::testing::WithParamInterface<CappingCase> {};

TEST_P(CappingTest, ShowsOrRunsTheCloseActionsAtOnce) {
    const CappingCase& c = GetParam();
    UserConfig::Instance().SetHasAds(c.hasAds);
    UserConfig::Instance().SetBestLevel(c.bestLevel);
    Frames(static_cast<int>(c.secondsSinceStart * 60));  // the bundled remote values arrive
    // Stored after the wait, so that the bundled values arriving during those frames cannot
    // overwrite the row's own.
    if (c.storedLevelShowAds >= 0) RemoteConfig::SetLevelShowAds(c.storedLevelShowAds);
    if (c.storedTimeShowAds >= 0) RemoteConfig::SetTimeShowAds(c.storedTimeShowAds);

    int closes = 0;
    bridge->ShowInterstitial("WinLevel", Counting(closes), c.skipCheckCappingTime);
    // A shown ad stays open on the fake network, so its close actions have not run yet. A refused
    // one must run them once within the call, or the game flow waiting on them would stall.
    EXPECT_EQ(ads->shows.size(), c.shown ? 1u : 0u);
    EXPECT_EQ(closes, c.shown ? 0 : 1);
}

// The best level must be above the threshold, so 2 is refused and 3 passes; with a stored
// threshold of 0, level 1 passes. Ten seconds are too few and twenty enough, until a stored limit
// of 30 refuses twenty as well. Skipping the time check lifts only the time rule: the switched-off
// row skips it at level 9 and is still refused.
INSTANTIATE_TEST_SUITE_P(
    Bridge, CappingTest,
    ::testing::Values(CappingCase{"BestLevelEqualToThreshold", true, 2, 20, false, false},
                      CappingCase{"BestLevelAboveAndLongAgo", true, 3, 20, false, true},
                      CappingCase{"TooSoonAfterStart", true, 3, 10, false, false},
                      CappingCase{"TooSoonButTimeSkipped", true, 3, 10, true, true},
                      CappingCase{"AdsSwitchedOff", false, 9, 20, true, false},
                      CappingCase{"FetchedLevelZeroLetsLevelOnePass", true, 1, 20, false, true, 0},
                      CappingCase{"FetchedTimeThirty", true, 3, 20, false, false, -1, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TarvexBridgeTest, RefusedRequestWithoutCloseActionsDoesNothing) {
    bridge->ShowInterstitial("LoseLevel", std::nullopt, false);
    EXPECT_TRUE(ads->shows.empty());
}

// The ads switch holds back interstitials but not rewarded ads, which the player asks for. The
// fake network grants nothing by itself, so the test raises the reward callback for the recorded
// show, and that runs the earned actions.
TEST_F(TarvexBridgeTest, RewardedAdsWorkWithAdsSwitchedOff) {
    UserConfig::Instance().SetHasAds(false);
    ads->ready.insert(bridge->adsManager->adRewardUnitId);
    int earned = 0;
    bridge->ShowRewarded("HintLevel", Counting(earned), std::nullopt);
    ASSERT_EQ(ads->shows.size(), 1u);
    ads->on(AdFormat::Rewarded).rewardGranted(ads->Info(AdFormat::Rewarded, ads->shows[0]), {});
    EXPECT_EQ(earned, 1);
}

struct LevelNames {
    int level;
    const char* first;
    const char* later;
};

class LevelStartTest : public TarvexBridgeTest, public ::testing::WithParamInterface<LevelNames> {};

// The first call finds no playlevel entry for the level, logs the start name and stores 1; the
// second finds it and logs the retry name. The general level_start event comes before the specific
// name both times.
TEST_P(LevelStartTest, FirstStartThenRetryNames) {
    const LevelNames& c = GetParam();
    bridge->LogLevelStartWithParameter(c.level, 0);
    bridge->LogLevelStartWithParameter(c.level, 0);
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"level_start", c.first, "level_start", c.later}));
    EXPECT_EQ(ParamsOf("level_start"),
              (std::vector{AnalyticsParameter::Integer("level", c.level),
                           AnalyticsParameter::Integer("current_gold", 0)}));
    EXPECT_EQ(PlayerPrefs::GetInt("playlevel_" + std::to_string(c.level)), 1);
}

// Level numbers are padded to three digits: 7 becomes 007 and 42 becomes 042, while 100 and 123
// stay as they are.
INSTANTIATE_TEST_SUITE_P(Bridge, LevelStartTest,
                         ::testing::Values(LevelNames{7, "level_start_007", "level_retry_007"},
                                           LevelNames{42, "level_start_042", "level_retry_042"},
                                           LevelNames{100, "level_start_100", "level_retry_100"},
                                           LevelNames{123, "level_start_123", "level_retry_123"}));

// Whole numbers of either width become integers, float and double both become doubles, and a bool
// becomes the text True. The big value does not fit in 32 bits, so narrowing would show. The keys
// are not in alphabetical order, so a sorting map would fail the comparison.
TEST_F(TarvexBridgeTest, TypedParametersKeepTheirKindsInMapOrder) {
    bridge->LogEvent("mixed", AnalyticsParameters{{"count", 3},
                                                  {"ratio", 0.5f},
                                                  {"label", std::string("x")},
                                                  {"big", 5000000000LL},
                                                  {"exact", 2.25},
                                                  {"flag", true}});
    EXPECT_EQ(ParamsOf("mixed"), (std::vector{AnalyticsParameter::Integer("count", 3),
                                              AnalyticsParameter::Double("ratio", 0.5),
                                              AnalyticsParameter::Text("label", "x"),
                                              AnalyticsParameter::Integer("big", 5000000000LL),
                                              AnalyticsParameter::Double("exact", 2.25),
                                              AnalyticsParameter::Text("flag", "True")}));
    EXPECT_TRUE(Logged("mixed ratio 0.5"));
}

TEST_F(TarvexBridgeTest, LevelEndEventsCarryAnIntegerLevelAndAFloatTime) {
    bridge->LogLevelCompleteWithParameter(4, 12.5f);
    EXPECT_EQ(ParamsOf("level_win"), (std::vector{AnalyticsParameter::Integer("level", 4),
                                                  AnalyticsParameter::Double("time", 12.5)}));
}

// A placement and an error text, with the parameters that should remain once empty ones are
// dropped.
struct AdsEventCase {
    const char* name;
    std::string placement;
    std::string error;
    std::vector<AnalyticsParameter> params;
};

class AdsEventTest : public TarvexBridgeTest, public ::testing::WithParamInterface<AdsEventCase> {};

// An empty text adds no parameter at all, rather than one with an empty value. In the Neither row
// the event must still be logged, because ParamsOf fails when it finds none.
TEST_P(AdsEventTest, EmptyTextsAreLeftOut) {
    bridge->LogAdsEvent(AdsEvent::InterFail, GetParam().placement, GetParam().error);
    EXPECT_EQ(ParamsOf("ad_inter_fail"), GetParam().params);
}

INSTANTIATE_TEST_SUITE_P(
    Bridge, AdsEventTest,
    ::testing::Values(
        AdsEventCase{"ErrorOnly",
                     "",
                     "error_code_NoFill",
                     {AnalyticsParameter::Text("errormsg", "error_code_NoFill")}},
        AdsEventCase{"PlacementOnly", "Shop", "", {AnalyticsParameter::Text("placement", "Shop")}},
        AdsEventCase{"Both",
                     "placement",
                     "error_code_NotReady",
                     {AnalyticsParameter::Text("placement", "placement"),
                      AnalyticsParameter::Text("errormsg", "error_code_NotReady")}},
        AdsEventCase{"Neither", "", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TarvexBridgeTest, AdEventWithoutANameIsOnlyADebugLine) {
    // Removing the key leaves the event type without an analytics name, so the bridge has nothing
    // to log it under.
    bridge->analytics->AdsKey.erase(AdsEvent::InterLoad);
    bridge->LogAdsEvent(AdsEvent::InterLoad, "x", "y");
    EXPECT_TRUE(PlatformServices::analytics().events().empty());
    EXPECT_TRUE(Logged("gg No such event type InterLoad"));
}

// Each show call logs to analytics with level and placement and also sends an event of the same
// name to attribution. The attribution events keep the order of the calls, and the interstitial
// one carries no values.
TEST_F(TarvexBridgeTest, ShowEventsAlsoReachAttribution) {
    bridge->LogInterShow(5, "WinLevel");
    bridge->LogRewardShow(5, "HintLevel");
    EXPECT_EQ(ParamsOf("Interstitial_show"),
              (std::vector{AnalyticsParameter::Integer("level", 5),
                           AnalyticsParameter::Text("placement", "WinLevel")}));
    const auto& attribution = PlatformServices::attribution().events();
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(attribution[0].name, "Interstitial_show");
    EXPECT_EQ(attribution[1].name, "rewarded_video_show");
    EXPECT_TRUE(attribution[0].values.empty());
}

TEST_F(TarvexBridgeTest, UserPropertiesUseTheirAnalyticsNames) {
    bridge->SetPropertyLevel("0");
    bridge->SetPropertyAppVersion();
    bridge->SetPropertyDayPlayed("3");
    const auto& properties = PlatformServices::analytics().properties();
    EXPECT_EQ(properties.at("level_reach"), "0");
    EXPECT_EQ(properties.at("app_version"), Application::version());
    EXPECT_EQ(properties.at("days_playing"), "3");
    EXPECT_TRUE(Logged("level_reach: 0"));
}

struct StoreCase {
    const char* store;
    const char* address;
};

class RateGameTest : public TarvexBridgeTest, public ::testing::WithParamInterface<StoreCase> {};

// The store setting and the identifier are set before the call because RateGame works out the
// address from them. For android the identifier becomes part of the address, while the ios address
// does not contain it. With no store the url stays empty, nothing is opened and only a debug line
// is written.
TEST_P(RateGameTest, OpensTheAddressOfTheRunningPlatform) {
    Settings::Override("platform.store", GetParam().store);
    Application::SetIdentifier("com.loodash.game");
    bridge->RateGame();
    EXPECT_EQ(bridge->url, GetParam().address);
    const auto& opened = PlatformServices::storeOpener().opened();
    if (std::string(GetParam().address).empty()) {
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(Logged("Unable to open URL, invalid OS"));
    } else {
        EXPECT_EQ(opened, std::vector<std::string>{GetParam().address});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bridge, RateGameTest,
    ::testing::Values(StoreCase{"none", ""},
                      StoreCase{"android", "market://details?id=com.loodash.game"},
                      StoreCase{"ios", "https://apps.example/app/id0000000000"}),
    [](const auto& info) { return std::string(info.param.store); });

// A second bridge may exist as a component, but it must not take over the static instance that the
// first one set.
TEST_F(TarvexBridgeTest, FirstBridgeStaysTheInstance) {
    GameObject::Create("More")->AddComponent<TarvexBridge>();
    EXPECT_EQ(TarvexBridge::instance.get(), bridge);
}

// The second answer changes without a frame in between, so reachability is read at the call and
// not kept from an earlier one.
TEST_F(TarvexBridgeTest, InternetFollowsThePlatformReachability) {
    EXPECT_TRUE(bridge->HasInternet());
    Application::SetInternetReachable(false);
    EXPECT_FALSE(bridge->HasInternet());
}

// The ad wrapper against a hand-driven network: start-up order, load retries, the
// interstitial close routine, rewarded earn and fail actions, the app-open rule, the banner
// and the revenue report.
#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/game/services/FakeAdNetwork.h"
#include "tests/game/services/ServicesFixture.h"

// Checks the ad wrapper by firing network events by hand through fake and stepping frames, then
// comparing recorded loads and shows, logged event names and the wrapper's own fields. SetUp has
// to provide the fake network before MakeBridge and finish the network's initialization last,
// because that callback starts the first loads. Events run synchronously inside the test's call,
// so whatever the wrapper puts off becomes visible only after Frames. Readiness is separate from
// the loaded event: a test inserts the unit into ready itself, and showing an ad takes it out
// again.
class AdsManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto network = std::make_unique<FakeAdNetwork>();
        // Taken before the move, since the unique_ptr is null afterwards and PlatformServices owns
        // the network from then on.
        fake = network.get();
        PlatformServices::Provide(std::move(network));
        bridge = MakeBridge();
        manager = bridge->adsManager.get();
        Frames(2);  // analytics reports itself ready and logs the app opening
        // Several tests compare the complete list of event names, so start-up events must not be
        // counted in it.
        IgnoreEventsSoFar();
        fake->FinishInitialize();
    }

    AdInfo Inter() const { return fake->Info(AdFormat::Interstitial, manager->adInterUnitId); }
    AdInfo Reward() const { return fake->Info(AdFormat::Rewarded, manager->adRewardUnitId); }
    AdInfo AppOpen() const { return fake->Info(AdFormat::AppOpen, manager->adAOAUnitId); }
    static AdError NoFill() { return {AdErrorCode::NoFill, "no ad to show"}; }

    // Fails the format's load and runs frames until the wrapper asks again; the delay.
    float SecondsUntilReload(AdFormat format, const std::string& unit) {
        // Counts only this format's loads, so a request for another format cannot end the wait.
        const size_t before = fake->LoadsOf(format).size();
        const float failedAt = Time::time();
        fake->on(format).loadFailed(unit, NoFill());
        // The 4200 frames are 70 seconds at sixty frames a second, enough to outlast the longest
        // delay of 64; the bound keeps a missing retry from looping forever.
        for (int i = 0; i < 70 * 60 && fake->LoadsOf(format).size() == before; ++i)
            Frames(1);
        // Rounding absorbs the part of a frame by which a reload comes late. If no reload came,
        // back() is a load made no later than the failure, so the result is zero or less and
        // matches no expected delay. The format must have been loaded at least once before.
        return std::round(fake->LoadsOf(format).back().time - failedAt);
    }

    FakeAdNetwork* fake = nullptr;
    TarvexBridge* bridge = nullptr;
    AdsManager* manager = nullptr;
};

TEST_F(AdsManagerTest, StartUpSetsUpAppOpenBannerInterstitialRewardedInOrder) {
    // The banner goes through CreateBanner, which adds nothing to loads, so three entries cover
    // the other formats. ASSERT stops the test before the indexing below could run past the end.
    ASSERT_EQ(fake->loads.size(), 3u);
    EXPECT_EQ(fake->loads[0].format, AdFormat::AppOpen);
    EXPECT_EQ(fake->loads[1].format, AdFormat::Interstitial);
    EXPECT_EQ(fake->loads[2].format, AdFormat::Rewarded);
    EXPECT_EQ(fake->loads[1].unitId, Settings::GetString("ads.unit.interstitial"));
    EXPECT_EQ(fake->bannerUnit, Settings::GetString("ads.unit.banner"));
    EXPECT_EQ(fake->bannerOptions.position, BannerPosition::BottomCenter);
    EXPECT_EQ(fake->bannerOptions.width, 320.0f);
    EXPECT_FALSE(fake->bannerOptions.adaptive);
    EXPECT_EQ(fake->bannerOptions.background.a, 0.0f);
}

TEST_F(AdsManagerTest, RetryDelaysDoubleUpToSixtyFourAndResetOnSuccess) {
    const std::string unit = manager->adInterUnitId;
    std::vector<float> delays;
    // Each pass fails the load that the previous pass waited for, so the attempts add up: 2, 4, 8
    // and so on to 64 at the sixth failure, and the seventh stays there.
    for (int i = 0; i < 7; ++i)
        delays.push_back(SecondsUntilReload(AdFormat::Interstitial, unit));
    EXPECT_EQ(delays, (std::vector<float>{2, 4, 8, 16, 32, 64, 64}));
    fake->on(AdFormat::Interstitial).loaded(Inter());
    EXPECT_EQ(manager->retryAttemptInter, 0);
    EXPECT_EQ(SecondsUntilReload(AdFormat::Interstitial, unit), 2);
}

TEST_F(AdsManagerTest, EachFormatCountsItsOwnFailures) {
    SecondsUntilReload(AdFormat::Interstitial, manager->adInterUnitId);
    SecondsUntilReload(AdFormat::Interstitial, manager->adInterUnitId);
    // With one shared counter this third failure would wait 8 seconds, not 2.
    EXPECT_EQ(SecondsUntilReload(AdFormat::Rewarded, manager->adRewardUnitId), 2);
    EXPECT_EQ(SecondsUntilReload(AdFormat::AppOpen, manager->adAOAUnitId), 2);
    EXPECT_EQ(manager->retryAttemptInter, 2);
    // Four loads failed but three names are expected: the app-open failure logs no event.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"ad_inter_fail", "ad_inter_fail", "ads_reward_fail"}));
}

TEST_F(AdsManagerTest, InterstitialNotLoadedLogsLoadsAndClosesInTheSameCall) {
    const size_t loads = fake->LoadsOf(AdFormat::Interstitial).size();
    int closes = 0;
    manager->ShowInterAds("ReplayLevel", Counting(closes));
    // No frame has run and no hidden event was fired, so the close action must have run inside
    // ShowInterAds. Callers waiting on it continue even without an ad.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"inter_call"});
    EXPECT_EQ(fake->LoadsOf(AdFormat::Interstitial).size(), loads + 1);
    EXPECT_TRUE(Logged("Can Show Inter: False"));
    EXPECT_FALSE(manager->resumeFromAds);
}

TEST_F(AdsManagerTest, InterstitialClosesOnceThenReloadsOneFrameLater) {
    fake->ready.insert(manager->adInterUnitId);
    int closes = 0;
    manager->ShowInterAds("ReplayLevel", Counting(closes));
    EXPECT_EQ(fake->showPlacements.back(), "ReplayLevel");
    EXPECT_TRUE(manager->resumeFromAds);
    // Moves the clock on, so that lastTimeShowAd can match only the moment of display and not the
    // earlier call to ShowInterAds.
    Frames(30);
    fake->on(AdFormat::Interstitial).displayed(Inter());
    EXPECT_FLOAT_EQ(bridge->lastTimeShowAd, Time::time());
    EXPECT_EQ(EventNames().back(), "Interstitial_show");

    const size_t loads = fake->LoadsOf(AdFormat::Interstitial).size();
    fake->on(AdFormat::Interstitial).hidden(Inter());
    // A repeated hidden event must not run the close action again.
    fake->on(AdFormat::Interstitial).hidden(Inter());
    EXPECT_EQ(closes, 1);
    // Hiding leaves the flag set and requests no load yet; both change in the next frame.
    EXPECT_TRUE(manager->resumeFromAds);
    EXPECT_EQ(fake->LoadsOf(AdFormat::Interstitial).size(), loads);
    Frames(1);
    EXPECT_FALSE(manager->resumeFromAds);
    EXPECT_GT(fake->LoadsOf(AdFormat::Interstitial).size(), loads);
}

// Which events the network sends after the ad was asked to show, and in which order.
enum class RewardOrder { RewardThenClose, CloseThenReward, CloseOnly, DisplayFails };

// One event order and how often each action must run. In each case below exactly one of the two
// counts is 1. The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct RewardCase {
    const char* name;
    RewardOrder order;
    int earned;
    int failed;
};

class RewardedTest : public AdsManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedTest, EarnOrFailActionsRunOnce) {
    fake->ready.insert(manager->adRewardUnitId);
    int earned = 0;
    int failed = 0;
    manager->ShowRewardAds("TrySkin", Counting(earned), Counting(failed));
    ASSERT_EQ(fake->shows.size(), 1u);
    AdCallbacks& on = fake->on(AdFormat::Rewarded);
    switch (GetParam().order) {
        case RewardOrder::RewardThenClose:
            on.rewardGranted(Reward(), {});
            on.hidden(Reward());
            break;
        // The reward arrives after the close but in the same frame. It must still count as earned,
        // so the close alone may not run the fail actions at once.
        case RewardOrder::CloseThenReward:
            on.hidden(Reward());
            on.rewardGranted(Reward(), {});
            break;
        case RewardOrder::CloseOnly:
            on.hidden(Reward());
            break;
        case RewardOrder::DisplayFails:
            on.displayFailed(Reward(), {AdErrorCode::NotReady, "no"});
            break;
    }
    // Gives the put-off settling after a close time to run before the late reward below.
    Frames(2);
    on.rewardGranted(Reward(), {});  // a report after the pair was settled changes nothing
    EXPECT_EQ(earned, GetParam().earned);
    EXPECT_EQ(failed, GetParam().failed);
    // The stored earn action must be gone, or a later report could run it again.
    EXPECT_FALSE(manager->callbackVideoEarn);
    EXPECT_FALSE(manager->resumeFromAds);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, RewardedTest,
    ::testing::Values(RewardCase{"RewardThenClose", RewardOrder::RewardThenClose, 1, 0},
                      RewardCase{"CloseThenReward", RewardOrder::CloseThenReward, 1, 0},
                      RewardCase{"CloseOnly", RewardOrder::CloseOnly, 0, 1},
                      RewardCase{"DisplayFails", RewardOrder::DisplayFails, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The fail actions are optional: closing without a reward must cope with nullopt, and the late
// reward must still not run the earn action.
TEST_F(AdsManagerTest, ClosedWithoutRewardAndNoFailActionsRunsNothing) {
    fake->ready.insert(manager->adRewardUnitId);
    int earned = 0;
    manager->ShowRewardAds("HintLevel", Counting(earned), std::nullopt);
    fake->on(AdFormat::Rewarded).hidden(Reward());
    Frames(2);
    fake->on(AdFormat::Rewarded).rewardGranted(Reward(), {});
    EXPECT_EQ(earned, 0);
}

TEST_F(AdsManagerTest, RewardedNotReadyOnlyLoads) {
    int earned = 0;
    int failed = 0;
    const size_t loads = fake->LoadsOf(AdFormat::Rewarded).size();
    manager->ShowRewardAds("SkipLevel", Counting(earned), Counting(failed));
    EXPECT_EQ(fake->LoadsOf(AdFormat::Rewarded).size(), loads + 1);
    // Unlike an interstitial that is not loaded, a rewarded ad that is not ready runs neither
    // action.
    EXPECT_EQ(earned + failed, 0);
    EXPECT_FALSE(manager->resumeFromAds);
    EXPECT_TRUE(fake->shows.empty());
}

TEST_F(AdsManagerTest, RewardedEventsCarryTheLiteralPlacement) {
    fake->on(AdFormat::Rewarded).loaded(Reward());
    fake->on(AdFormat::Rewarded).clicked(Reward());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ads_reward_load", "ads_reward_click"}));
    const auto& events = PlatformServices::analytics().events();
    // The load event is second to last and carries no parameters; only the click has the
    // placement.
    EXPECT_TRUE(events[events.size() - 2].params.empty());
    EXPECT_EQ(events.back().params,
              std::vector{AnalyticsParameter::Text("placement", "placement")});
}

TEST_F(AdsManagerTest, FirstAppOpenShowsOnLoadLaterLoadsOnlyRefill) {
    fake->ready.insert(manager->adAOAUnitId);
    fake->on(AdFormat::AppOpen).loaded(AppOpen());
    ASSERT_EQ(fake->shows, std::vector<std::string>{manager->adAOAUnitId});
    EXPECT_EQ(fake->showPlacements.back(), std::nullopt);
    fake->on(AdFormat::AppOpen).hidden(AppOpen());
    // Showing the ad removed the unit from ready. Without this line the second load could not lead
    // to a show anyway, and the unchanged count would prove nothing.
    fake->ready.insert(manager->adAOAUnitId);
    fake->on(AdFormat::AppOpen).loaded(AppOpen());
    EXPECT_EQ(fake->shows.size(), 1u);
}

TEST_F(AdsManagerTest, ReturnFromBackgroundShowsAppOpenUnlessAFullScreenAdWasShown) {
    fake->ready = {manager->adAOAUnitId, manager->adInterUnitId};
    manager->ShowInterAds("WinLevel", std::nullopt);
    // A pause of false is the return to the foreground. Both units were ready, so only the flag
    // set by ShowInterAds holds the app-open ad back.
    FrameLoop::BroadcastPause(false);
    EXPECT_EQ(fake->shows, std::vector<std::string>{manager->adInterUnitId});
    fake->on(AdFormat::Interstitial).hidden(Inter());
    // The flag is cleared one frame after hiding, so this frame is needed before the next return
    // may show the app-open ad.
    Frames(1);
    FrameLoop::BroadcastPause(false);
    EXPECT_EQ(fake->shows.back(), manager->adAOAUnitId);
}

TEST_F(AdsManagerTest, BannerShowsOnLoadOnlyWithAdsOn) {
    fake->on(AdFormat::Banner).loaded(fake->Info(AdFormat::Banner, fake->bannerUnit));
    EXPECT_TRUE(fake->bannerShown);
    EXPECT_TRUE(bridge->IsShowingBanner());
    bridge->HideBanner();
    EXPECT_FALSE(bridge->IsShowingBanner());

    UserConfig::Instance().SetHasAds(false);
    // The same loaded event as above, now with ads switched off, must leave the banner hidden.
    fake->on(AdFormat::Banner).loaded(fake->Info(AdFormat::Banner, fake->bannerUnit));
    EXPECT_FALSE(fake->bannerShown);
    fake->on(AdFormat::Banner).loadFailed(fake->bannerUnit, NoFill());
    EXPECT_TRUE(Logged("Error: no ad to show"));
}

TEST_F(AdsManagerTest, RevenueIsReportedTwiceWithSixParametersInOrder) {
    fake->on(AdFormat::Interstitial).revenuePaid(Inter());
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"ad_impression", "ad_impression_zarvik_custom"}));
    const auto& events = PlatformServices::analytics().events();
    // Vector equality checks the order as well as the values. The source and the 0.25 come from
    // FakeAdNetwork::Info.
    const std::vector<AnalyticsParameter> expected = {
        AnalyticsParameter::Text("ad_platform", Settings::GetString("ads.platformName")),
        AnalyticsParameter::Text("ad_source", "FakeNetwork"),
        AnalyticsParameter::Text("ad_unit_name", manager->adInterUnitId),
        AnalyticsParameter::Text("ad_format", "interstitial"),
        AnalyticsParameter::Double("value", 0.25),
        AnalyticsParameter::Text("currency", "USD")};
    EXPECT_EQ(events[events.size() - 2].params, expected);
    EXPECT_EQ(events.back().params, expected);
}

TEST_F(AdsManagerTest, RetriesAreDroppedWithTheManager) {
    // Copied because manager must not be used once its object is destroyed.
    const std::string unit = manager->adInterUnitId;
    fake->on(AdFormat::Interstitial).loadFailed(unit, NoFill());
    const size_t loads = fake->loads.size();
    Object::Destroy(manager->gameObject());
    // Three seconds at sixty frames a second, past the 2 seconds after which the first retry would
    // have loaded.
    Frames(3 * 60);
    // The network outlives the manager, so a late event must still be callable and request
    // nothing.
    fake->on(AdFormat::Interstitial).loadFailed(unit, NoFill());
    EXPECT_EQ(fake->loads.size(), loads);
}

// The test ad network: initialisation, fill and latency, the order of show and close events,
// the reward countdown, the banner and the history of ads shown.
#include "engine/platform/TestAdNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace {
using Calls = std::vector<std::string>;
const std::string kInter = "inter-unit";
const std::string kReward = "reward-unit";
const std::string kAppOpen = "appopen-unit";
const std::string kBanner = "banner-unit";
}  // namespace

class TestAdNetworkTest : public PlatformTest {
protected:
    // With no latency a load completes in the next frame. The callbacks are set before Initialize,
    // and the list is cleared afterwards, so each test starts with an initialised network and no
    // calls. The frame spent here counts in tests that check absolute times.
    void SetUp() override {
        PlatformTest::SetUp();
        Settings::Override("ads.loadSeconds", "0");
        ads = std::make_unique<TestAdNetwork>();
        for (AdFormat format :
             {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen})
            ads->SetCallbacks(format, Recorder(AdFormatName(format)));
        ads->Initialize("sdk-key", [this] { calls.push_back("initialised"); });
        Frames(1);
        calls.clear();
    }
    // The network is destroyed before the base fixture resets the settings, time and queue it runs
    // on.
    void TearDown() override {
        ads.reset();
        PlatformTest::TearDown();
    }

    // Builds callbacks that write each event as its tag and a word. The fixture's pause and resume
    // entries go to the same list, so one comparison checks the order of both. The note helper is
    // copied into each callback and so outlives this call.
    AdCallbacks Recorder(const std::string& tag) {
        auto note = [this, tag](const std::string& what) { calls.push_back(tag + " " + what); };
        AdCallbacks c;
        c.loaded = [note](const AdInfo&) { note("loaded"); };
        c.loadFailed = [note](const std::string&, const AdError& e) {
            note("loadFailed " + AdErrorCodeName(e.code));
        };
        c.displayed = [note](const AdInfo&) { note("displayed"); };
        c.displayFailed = [note](const AdInfo&, const AdError& e) {
            note("displayFailed " + AdErrorCodeName(e.code));
        };
        c.clicked = [note](const AdInfo&) { note("clicked"); };
        c.hidden = [note](const AdInfo&) { note("hidden"); };
        c.revenuePaid = [this, note](const AdInfo& info) {
            revenues.push_back(info);
            note("revenue");
        };
        c.rewardGranted = [note](const AdInfo&, const AdReward& r) {
            // The label and amount follow the event word, so a rewarded ad with the label "reward"
            // and amount 1 is recorded as "rewarded reward reward 1".
            note("reward " + r.label + " " + std::to_string(r.amount));
        };
        return c;
    }

    // Relies on the zero latency from SetUp and on the default fill. A failed assertion leaves
    // only this helper, not the test that called it. The load's own events are cleared, so tests
    // compare just what follows.
    void LoadNow(AdFormat format, const std::string& unit) {
        ads->Load(format, unit);
        Frames(1);
        ASSERT_TRUE(ads->IsReady(unit));
        calls.clear();
    }

    std::unique_ptr<TestAdNetwork> ads;
    std::vector<AdInfo> revenues;
};

TEST_F(TestAdNetworkTest, InitialisesInTheNextFrameNotInsideTheCall) {
    TestAdNetwork fresh;
    bool done = false;
    fresh.Initialize("sdk-key", [&] { done = true; });
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(fresh.initialized());
}

TEST_F(TestAdNetworkTest, EmptySdkKeyAndLoadBeforeInitialisingAreErrors) {
    TestAdNetwork fresh;
    fresh.SetCallbacks(AdFormat::Interstitial, Recorder("interstitial"));
    // The empty key logs the first error and leaves the network uninitialised. The load after it
    // logs the second and also reports through the format's callback, so a waiting caller gets an
    // answer.
    fresh.Initialize("", nullptr);
    fresh.Load(AdFormat::Interstitial, kInter);
    Frames(1);
    EXPECT_FALSE(fresh.initialized());
    EXPECT_EQ(calls, Calls{"interstitial loadFailed NotInitialized"});
    EXPECT_EQ(Debug::errors().size(), 2u);
}

struct LatencyCase {
    const char* seconds;
    int frames;
};

class AdLoadLatencyTest : public TestAdNetworkTest,
                          public ::testing::WithParamInterface<LatencyCase> {};

TEST_P(AdLoadLatencyTest, LoadCompletesAfterTheLatencyInFrames) {
    Settings::Override("ads.loadSeconds", GetParam().seconds);
    ads->Load(AdFormat::Interstitial, kInter);
    EXPECT_TRUE(calls.empty());
    Frames(GetParam().frames - 1);
    EXPECT_FALSE(ads->IsReady(kInter));
    Frames(1);
    EXPECT_TRUE(ads->IsReady(kInter));
    EXPECT_EQ(calls, Calls{"interstitial loaded"});
}

INSTANTIATE_TEST_SUITE_P(Latencies, AdLoadLatencyTest,
                         ::testing::Values(LatencyCase{"0", 1}, LatencyCase{"0.5", 30},
                                           LatencyCase{"2", 120}));

TEST_F(TestAdNetworkTest, LatencyIsUnscaledTime) {
    Settings::Override("ads.loadSeconds", "0.5");
    // Scaled time now stands still, yet the load finishes after its usual 30 frames, so ads go on
    // loading while the game is frozen.
    Time::SetTimeScale(0.0f);
    ads->Load(AdFormat::Rewarded, kReward);
    Frames(30);
    EXPECT_TRUE(ads->IsReady(kReward));
}

TEST_F(TestAdNetworkTest, FillZeroNeverFillsAndFillOneAlwaysDoes) {
    for (const char* fill : {"0", "1"}) {
        Settings::Override("ads.fill", fill);
        calls.clear();
        for (int i = 0; i < 20; ++i) {
            // A new unit for each attempt within a pass keeps the 20 loads independent of each
            // other.
            ads->Load(AdFormat::Interstitial, kInter + std::to_string(i));
            Frames(1);
        }
        const std::string expected =
            fill[0] == '1' ? "interstitial loaded" : "interstitial loadFailed NoFill";
        // The parentheses matter: they build a list of 20 copies of the expected entry.
        EXPECT_EQ(calls, Calls(20, expected)) << "fill " << fill;
    }
}

TEST_F(TestAdNetworkTest, PartialFillAndRevenueRepeatUnderTheSameSeed) {
    Settings::Override("ads.fill", "0.5");
    auto run = [this] {
        // Both runs start from the same seed with a new network, so the fill decisions and the
        // revenue amounts must repeat exactly. A random draw made elsewhere during a run would
        // break the match.
        Random::InitState(99);
        TestAdNetwork network;
        std::string outcome;
        AdCallbacks callbacks;
        callbacks.loaded = [&](const AdInfo&) { outcome += 'L'; };
        callbacks.loadFailed = [&](const std::string&, const AdError&) { outcome += 'F'; };
        callbacks.revenuePaid = [&](const AdInfo& info) {
            outcome += std::to_string(info.revenueUsd);
        };
        network.SetCallbacks(AdFormat::Interstitial, callbacks);
        network.Initialize("sdk-key", nullptr);
        Frames(1);
        for (int i = 0; i < 40; ++i) {
            network.Load(AdFormat::Interstitial, kInter);
            Frames(1);
            // A load without fill leaves nothing to show, so the run goes on to its next attempt.
            // A filled one is shown and closed at once, and the frame after that delivers its
            // events.
            if (!network.IsReady(kInter)) continue;
            network.Show(kInter, "p");
            network.Close();
            Frames(1);
        }
        return outcome;
    };
    const std::string first = run();
    EXPECT_EQ(first, run());
    // Both outcomes must occur, or the equal runs would say nothing about partial fill.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
}

TEST_F(TestAdNetworkTest, InterstitialPausesAsItAppearsAndResumesBeforeItsHiddenEvent) {
    LoadNow(AdFormat::Interstitial, kInter);
    ads->Show(kInter, "WinLevel");
    // Show uses up the loaded ad at once, although its events wait for the frame.
    EXPECT_FALSE(ads->IsReady(kInter));
    Frames(1);
    EXPECT_EQ(calls, (Calls{"pause", "interstitial displayed", "interstitial revenue"}));
    ASSERT_TRUE(ads->showing());
    EXPECT_EQ(ads->showing()->placement, "WinLevel");
    EXPECT_TRUE(ads->blocksInput());
    EXPECT_TRUE(Application::isPaused());

    Frames(100);  // a shown ad stays until it is acted on
    ASSERT_TRUE(ads->showing());
    calls.clear();
    EXPECT_TRUE(ads->Click());
    EXPECT_TRUE(ads->Close());
    // The ad leaves the screen inside Close, but the resume and hidden events come a frame later.
    // Resume is first, so a hidden handler runs with the game already going again.
    EXPECT_FALSE(ads->showing());
    Frames(1);
    EXPECT_EQ(calls, (Calls{"interstitial clicked", "resume", "interstitial hidden"}));
    EXPECT_FALSE(ads->blocksInput());
    EXPECT_FALSE(Application::isPaused());
}

struct RewardOrderCase {
    const char* rewardAfterHidden;
    Calls expected;
};

class AdRewardOrderTest : public TestAdNetworkTest,
                          public ::testing::WithParamInterface<RewardOrderCase> {};

// CompleteReward both grants the reward and closes the ad, so a single call yields all three
// entries. Only the place of the reward changes: with the setting off it comes before the resume,
// with it on after hidden. Game code has to cope with either order.
TEST_P(AdRewardOrderTest, CompleteRewardGrantsTheRewardOnTheConfiguredSideOfTheClose) {
    Settings::Override("ads.rewardAfterHidden", GetParam().rewardAfterHidden);
    LoadNow(AdFormat::Rewarded, kReward);
    ads->Show(kReward, "HintLevel");
    Frames(1);
    calls.clear();
    EXPECT_TRUE(ads->CompleteReward());
    Frames(1);
    EXPECT_EQ(calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, AdRewardOrderTest,
    ::testing::Values(
        RewardOrderCase{"false", {"rewarded reward reward 1", "resume", "rewarded hidden"}},
        RewardOrderCase{"true", {"resume", "rewarded hidden", "rewarded reward reward 1"}}));

TEST_F(TestAdNetworkTest, ClosingARewardedAdGrantsNothing) {
    LoadNow(AdFormat::Rewarded, kReward);
    ads->Show(kReward, "SkipLevel");
    Frames(1);
    calls.clear();
    // Close stands for leaving early: the ad goes away as usual and no reward event is sent.
    EXPECT_TRUE(ads->Close());
    Frames(1);
    EXPECT_EQ(calls, (Calls{"resume", "rewarded hidden"}));
}

TEST_F(TestAdNetworkTest, ActionsWithoutTheRightAdOnScreenAreRefused) {
    EXPECT_FALSE(ads->Close());
    EXPECT_FALSE(ads->CompleteReward());
    EXPECT_FALSE(ads->Click());
    LoadNow(AdFormat::Interstitial, kInter);
    ads->Show(kInter, "Shop");
    // An interstitial carries no reward, so the call is refused and the ad stays up. No frame has
    // run since Show, which means the ad counts as on screen at once.
    EXPECT_FALSE(ads->CompleteReward());
    EXPECT_TRUE(ads->showing());
}

TEST_F(TestAdNetworkTest, RewardCountdownDecidesWhatThePlayersCloseButtonGrants) {
    LoadNow(AdFormat::Rewarded, kReward);
    ads->Show(kReward, "TrySkin");
    EXPECT_FLOAT_EQ(ads->showing()->secondsLeft, 5.0f);
    // 150 frames take 2.5 of the 5 seconds, and the next 150 bring the countdown to exactly 0,
    // where the player's close button earns the reward.
    Frames(150);
    EXPECT_NEAR(ads->showing()->secondsLeft, 2.5f, 1e-3f);
    Frames(150);
    EXPECT_EQ(ads->showing()->secondsLeft, 0.0f);
    calls.clear();
    EXPECT_TRUE(ads->CloseByPlayer());
    Frames(1);
    EXPECT_EQ(calls, (Calls{"rewarded reward reward 1", "resume", "rewarded hidden"}));

    LoadNow(AdFormat::Rewarded, kReward);
    ads->Show(kReward, "TrySkin");
    // One frame short: 299 frames are about 4.98 seconds, so the countdown has not ended and the
    // same button closes the ad without a reward.
    Frames(299);
    calls.clear();
    EXPECT_TRUE(ads->CloseByPlayer());
    Frames(1);
    EXPECT_EQ(calls, (Calls{"resume", "rewarded hidden"}));
}

TEST_F(TestAdNetworkTest, ShowFailuresAreReportedAsDisplayFailed) {
    LoadNow(AdFormat::Interstitial, kInter);
    ads->Load(AdFormat::Rewarded, kReward);  // still loading when shown
    ads->Show(kReward, "HintLevel");
    ads->Show(kInter, "LoseLevel");
    ads->Show(kInter, "LoseLevel");  // the first show consumed the ad
    Frames(1);
    // Events arrive in the order of the calls behind them. The rewarded show fails because its
    // load is still under way, and that load then completes in the same frame. The second
    // interstitial show fails as AlreadyShowing, since the first is on screen.
    EXPECT_EQ(calls, (Calls{"rewarded displayFailed NotReady", "pause", "interstitial displayed",
                            "interstitial revenue", "interstitial displayFailed AlreadyShowing",
                            "rewarded loaded"}));
    // A unit that was never loaded is a caller's mistake and logs an error. The count of 1 shows
    // that the ordinary failures above log none.
    ads->Show("never-loaded", "x");
    EXPECT_EQ(Debug::errors().size(), 1u);
}

TEST_F(TestAdNetworkTest, HistoryKeepsEveryAdShownAndAppOpenAdsHaveNoPlacement) {
    LoadNow(AdFormat::AppOpen, kAppOpen);
    ads->Show(kAppOpen, "ignored");
    Frames(1);
    // No frame is run for this close; the one inside LoadNow delivers its events, and the helper
    // then clears them.
    ads->Close();
    LoadNow(AdFormat::Interstitial, kInter);
    ads->Show(kInter, "ReplayLevel");
    Frames(1);
    const auto& shown = ads->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].format, AdFormat::AppOpen);
    EXPECT_EQ(shown[0].placement, std::nullopt);
    // Ads are stamped in the frame that displays them: SetUp took one frame, the load a second and
    // the display a third. The interstitial's load and display bring it to the fifth.
    EXPECT_FLOAT_EQ(shown[0].time, 3.0f / 60.0f);
    EXPECT_EQ(shown[1].format, AdFormat::Interstitial);
    EXPECT_EQ(shown[1].placement, "ReplayLevel");
    EXPECT_FLOAT_EQ(shown[1].time, 5.0f / 60.0f);
}

TEST_F(TestAdNetworkTest, RevenueNamesTheTestNetworkAndIsASmallAmount) {
    LoadNow(AdFormat::Rewarded, kReward);
    ads->Show(kReward, "BuyItem");
    Frames(1);
    ASSERT_EQ(revenues.size(), 1u);
    const AdInfo& info = revenues[0];
    EXPECT_EQ(info.networkName, "TestNetwork");
    EXPECT_EQ(info.unitId, kReward);
    EXPECT_EQ(info.format, AdFormat::Rewarded);
    EXPECT_EQ(info.placement, "BuyItem");
    // The amount is drawn at random, so only its range is checked: above 0 and below one cent.
    EXPECT_GT(info.revenueUsd, 0.0);
    EXPECT_LT(info.revenueUsd, 0.01);
}

TEST_F(TestAdNetworkTest, BannerShowsOnceLoadedAndHides) {
    ads->CreateBanner(kBanner, BannerOptions{});
    // Asking for the banner before it has loaded is allowed: the wish is kept and met when the
    // load completes a frame later. Unlike full-screen ads, a banner sends no displayed event and
    // does not pause the game.
    ads->ShowBanner(kBanner);
    EXPECT_FALSE(ads->bannerShowing());
    Frames(1);
    EXPECT_TRUE(ads->bannerShowing());
    EXPECT_EQ(calls, (Calls{"banner loaded", "banner revenue"}));
    ASSERT_EQ(ads->shown().size(), 1u);
    EXPECT_EQ(ads->shown()[0].format, AdFormat::Banner);
    ads->HideBanner(kBanner);
    EXPECT_FALSE(ads->bannerShowing());
    EXPECT_FALSE(Application::isPaused());
    // Showing a unit for which no banner was created logs an error.
    ads->ShowBanner("other-unit");
    EXPECT_EQ(Debug::errors().size(), 1u);
}

TEST_F(TestAdNetworkTest, BannerWithoutFillAsksAgainAfterItsRefresh) {
    Settings::Override("ads.fill", "0");
    ads->CreateBanner(kBanner, BannerOptions{});
    Frames(1);
    EXPECT_EQ(calls, Calls{"banner loadFailed NoFill"});
    Settings::Override("ads.fill", "1");
    // Runs to one frame before the refresh is due, where no second request may have been answered.
    // The next frame brings the loaded event, which also shows that the fill setting is read again
    // for the new request.
    Frames(static_cast<int>(TestAdNetwork::kBannerRefreshSeconds * 60) - 1);
    EXPECT_EQ(calls.size(), 1u);
    Frames(1);
    EXPECT_EQ(calls.back(), "banner loaded");
}

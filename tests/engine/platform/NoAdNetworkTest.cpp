// The no-ad network: which network the setting picks, silent no-fill, rewards granted in the
// next frame (reward before close) and the toast's span.
#include "engine/platform/NoAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/platform/TestAdNetwork.h"
#include "tests/engine/platform/PlatformFixture.h"

// Tests compare `heard` as a whole list, so an extra or misplaced event fails just as a missing
// one does.
class NoAdNetworkTest : public PlatformTest {
protected:
    // Every callback of every format, written to `heard` as "<format> <event>".
    void Listen() {
        for (AdFormat format :
             {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen}) {
            // Captured by value below, since the callbacks are called long after this loop has
            // ended.
            const std::string name = AdFormatName(format);
            AdCallbacks callbacks;
            callbacks.loaded = [this, name](const AdInfo&) { heard.push_back(name + " loaded"); };
            callbacks.loadFailed = [this, name](const std::string&, const AdError&) {
                heard.push_back(name + " loadFailed");
            };
            callbacks.displayed = [this, name](const AdInfo&) {
                heard.push_back(name + " displayed");
            };
            callbacks.hidden = [this, name](const AdInfo&) { heard.push_back(name + " hidden"); };
            // The placement is optional; "-" marks a reward that came without one.
            callbacks.rewardGranted = [this, name](const AdInfo& info, const AdReward&) {
                heard.push_back(name + " reward " + info.placement.value_or("-"));
            };
            network.SetCallbacks(format, callbacks);
        }
    }
    void Initialize() {
        network.Initialize("key", [this] { heard.push_back("initialized"); });
        // Lets the completion arrive, so that a test can clear `heard` afterwards and see only its
        // own events.
        Frames(1);
    }

    NoAdNetwork network;
    std::vector<std::string> heard;
};

TEST_F(NoAdNetworkTest, TheSettingPicksTheNetworkAndAnythingElsePlaysWithoutAds) {
    struct Case {
        const char* setting;  // null: not set
        bool test;
        bool error;
    };
    // "tset" is a misspelling on purpose: an unknown name logs an error and gives the network
    // without ads, not the default test network.
    for (const Case& c : {Case{nullptr, true, false}, Case{"test", true, false},
                          Case{"none", false, false}, Case{"tset", false, true}}) {
        // The services must be dropped in each round, or the network picked in the round before
        // would still answer. The override comes after Settings::Reset, which would otherwise wipe
        // it, and before the first use of the services.
        PlatformServices::Reset();
        Settings::Reset();
        Debug::Clear();
        if (c.setting) Settings::Override("ads.network", c.setting);
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        EXPECT_EQ(PlatformServices::testAds() != nullptr, c.test);
        EXPECT_EQ(PlatformServices::noAds() != nullptr, !c.test);
        EXPECT_EQ(PlatformServices::ads().showsAds(), c.test);
        EXPECT_EQ(!Debug::errors().empty(), c.error);
    }
}

TEST_F(NoAdNetworkTest, OnlyRewardedUnitsAreEverReadyAndNoLoadSaysAWord) {
    Listen();
    Initialize();
    network.Load(AdFormat::Interstitial, "inter");
    network.Load(AdFormat::AppOpen, "aoa");
    network.CreateBanner("banner", {});
    network.ShowBanner("banner");
    network.Load(AdFormat::Rewarded, "reward");
    // Two seconds at 60 frames per second, time enough for a late callback to show itself.
    Frames(120);
    EXPECT_FALSE(network.IsReady("inter"));
    EXPECT_FALSE(network.IsReady("aoa"));
    EXPECT_FALSE(network.IsReady("banner"));
    EXPECT_TRUE(network.IsReady("reward"));
    // Showing a unit that never filled is silent too: no displayed, hidden or loadFailed follows.
    network.Show("inter", "WinLevel");
    Frames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"initialized"});
}

TEST_F(NoAdNetworkTest, ARewardedShowGrantsThenClosesInTheNextFrame) {
    Listen();
    Initialize();
    network.Load(AdFormat::Rewarded, "reward");
    heard.clear();
    // Asked for inside a frame, as a button press asks.
    const int askFrame = Time::frameCount() + 1;
    // The hook runs in every frame, so the comparison makes it ask just once, in the first of the
    // two frames below. It captures this test and must be removed before the test ends.
    const int hook = FrameLoop::AddHook(FrameLoop::Phase::UIEvents, [this, askFrame] {
        if (Time::frameCount() == askFrame) network.Show("reward", "HintLevel");
    });
    Frames(1);
    EXPECT_TRUE(heard.empty()) << "nothing arrives in the frame of the request";
    Frames(1);
    FrameLoop::RemoveHook(hook);
    // The reward has to come before the close, and both in the same frame. No displayed event is
    // sent for a rewarded show.
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded reward HintLevel", "rewarded hidden"}));
    EXPECT_TRUE(network.IsReady("reward")) << "the next request is granted too";
    EXPECT_EQ(network.rewards().size(), 1u);
}

TEST_F(NoAdNetworkTest, TheToastShowsForItsSpanAndFadesAtTheEnd) {
    Listen();
    Initialize();
    network.Load(AdFormat::Rewarded, "reward");
    EXPECT_FALSE(network.toastShowing());
    network.Show("reward", "SkipLevel");
    Frames(1);
    ASSERT_TRUE(network.toastShowing());
    // Still fully opaque after a frame, so the fade does not begin with the toast.
    EXPECT_FLOAT_EQ(network.toastOpacity(), 1.0f);
    Frames(static_cast<int>(NoAdNetwork::kToastSeconds * 60 * 0.9f));
    EXPECT_GT(network.toastOpacity(), 0.0f);
    EXPECT_LT(network.toastOpacity(), 1.0f);
    // Both casts drop a part of a frame; the 2 extra frames make up for that and carry the count
    // past the end of the span.
    Frames(static_cast<int>(NoAdNetwork::kToastSeconds * 60 * 0.1f) + 2);
    EXPECT_FALSE(network.toastShowing());
}

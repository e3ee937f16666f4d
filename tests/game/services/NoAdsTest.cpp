// The services on the no-ad network, as the player edition runs them: rewarded requests
// complete in the next frame, interstitials close at once, no banner or app-open ad, and no
// ad event reaches analytics.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/NoAdNetwork.h"
#include "tests/game/services/ServicesFixture.h"

class NoAdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        PlatformServices::Provide(std::make_unique<NoAdNetwork>());
        // Past every interstitial cap, so only the network decides.
        UserConfig::Instance().SetBestLevel(30);
        bridge = MakeBridge();
        Frames(3);
        IgnoreEventsSoFar();
    }

    TarvexBridge* bridge = nullptr;
};

TEST_F(NoAdsTest, ARewardedRequestCompletesInTheNextFrameWithAToast) {
    ASSERT_TRUE(bridge->IsRewardReady());
    int earned = 0;
    bridge->ShowRewarded("HintLevel", Counting(earned), std::nullopt);
    EXPECT_EQ(earned, 0);
    Frames(1);
    EXPECT_EQ(earned, 1);
    EXPECT_TRUE(PlatformServices::noAds()->toastShowing());
    EXPECT_FALSE(bridge->adsManager->resumeFromAds);
    bridge->ShowRewarded("SkipLevel", Counting(earned), std::nullopt);
    Frames(1);
    EXPECT_EQ(earned, 2) << "every request is granted";
}

TEST_F(NoAdsTest, InterstitialsCloseAtOnceAndNoBannerOrAppOpenAdShows) {
    Frames(20 * 60);  // past the interstitial time cap
    int closed = 0;
    bridge->ShowInterstitial("WinLevel", Counting(closed), false);
    EXPECT_EQ(closed, 1);
    bridge->ShowAOA();
    Application::SetPaused(true);
    Application::SetPaused(false);
    Frames(2);
    EXPECT_FALSE(bridge->IsShowingBanner());
}

TEST_F(NoAdsTest, AnalyticsHearOfNoAd) {
    int runs = 0;
    bridge->ShowRewarded("TrySkin", Counting(runs), std::nullopt);
    Frames(20 * 60);
    bridge->ShowInterstitial("WinLevel", Counting(runs), false);
    bridge->ShowInterstitial("ReplayLevel", Counting(runs), true);
    Frames(70 * 60);  // every retry window of a failing network would have passed
    ASSERT_EQ(runs, 3);
    for (const std::string& name : EventNames()) {
        EXPECT_NE(name.rfind("ad", 0), 0u) << name;
        EXPECT_NE(name, "inter_call");
        EXPECT_NE(name, "rewarded_video_show");
        EXPECT_NE(name, "Interstitial_show");
    }
}

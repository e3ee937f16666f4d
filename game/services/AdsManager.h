// AdsManager: the game's wrapper over the ad mediation SDK. It serves an interstitial (shown
// at the requests that pass TarvexBridge's capping rule), a rewarded ad whose earn actions run
// only when the reward is granted, a bottom banner and an app-open ad shown once at start and
// when the app returns from the background — but never right after another full-screen ad.
// It keeps one ad of each full-screen format loaded, retries failed loads after 2, 4, ... 64
// seconds, and reports displays, clicks, failures and revenue to analytics.
// The rewarded failure actions run once, and the pending pair is cleared, when the rewarded
// ad fails to display or is closed without its reward (the reward may be reported up to one
// frame after the close).
// On a network that shows no ads (the player edition) no ad event reaches analytics.
// Ad-unit ids default to the build settings "ads.unit.*"; the SDK key is "ads.sdkKey" and the
// platform name sent as "ad_platform" is "ads.platformName".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/AdEvents.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ActionList.h"
#include "game/services/AdsEvent.h"

class AnalyticsManager;
class AdNetwork;

class AdsManager : public Behaviour {
    LOODASH_COMPONENT("AdsManager")

public:
    static constexpr float kBannerHeight = 150.0f;
    // Retries wait 2^min(kMaxRetryExponent, failures) seconds.
    static constexpr int kMaxRetryExponent = 6;

    AdsManager();

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void ShowInterAds(const std::string& placement, std::optional<ActionList<>> callbackInter);
    void ShowRewardAds(const std::string& placement, ActionList<> callbackEarn,
                       std::optional<ActionList<>> callbackFail);
    bool IsRewardReady() const;
    void ShowBanner();
    void HideBanner();
    void ShowAOAAdIfReady();
    float GetHeightBanner() const { return kBannerHeight; }

    // Seconds before the next load after `failures` consecutive failures of a format.
    static float RetryDelay(int failures);

    std::optional<ActionList<>> callbackVideoEarn;
    std::optional<ActionList<>> callbackVideoFail;
    std::optional<ActionList<>> callbackVideoInter;
    bool resumeFromAds = false;
    std::string adAOAUnitId;
    std::string bannerAdUnitId;
    std::string adInterUnitId;
    std::string adRewardUnitId;
    int retryAttemptAOA = 0;
    int retryAttemptInter = 0;
    int retryAttemptReward = 0;
    bool showAOA = false;
    std::string placementInter;
    std::string placementReward;

private:
    static AdNetwork& network();
    static AnalyticsManager* analytics();
    // The analytics wrapper for ad events: none on a network that shows no ads.
    static AnalyticsManager* adAnalytics();
    // `handler` bound to this manager; it does nothing once the manager is gone.
    template <class... Args>
    std::function<void(Args...)> Bind(void (AdsManager::*handler)(Args...));

    void OnSdkInitialized();
    void InitializeAOA();
    void InitializeBanner();
    void InitializeInterstitial();
    void InitializeRewarded();

    void LoadAOA();
    void LoadInterstitial();
    void LoadRewarded();
    void ScheduleRetry(int& failures, void (AdsManager::*load)());
    // AnalyticsManager.LogAdsEvent, when there is an analytics wrapper.
    void LogAds(AdsEvent event, const std::string& placement, const std::string& errorMsg);

    void OnInterLoaded(const AdInfo& info);
    void OnInterLoadFailed(const std::string& unitId, const AdError& error);
    void OnInterDisplayed(const AdInfo& info);
    void OnInterDisplayFailed(const AdInfo& info, const AdError& error);
    void OnInterClicked(const AdInfo& info);
    void OnInterHidden(const AdInfo& info);
    void OnInterRevenuePaid(const AdInfo& info);
    void CloseInterstitial();
    Routine ReloadInterstitialNextFrame();

    void OnRewardLoaded(const AdInfo& info);
    void OnRewardLoadFailed(const std::string& unitId, const AdError& error);
    void OnRewardDisplayed(const AdInfo& info);
    void OnRewardDisplayFailed(const AdInfo& info, const AdError& error);
    void OnRewardClicked(const AdInfo& info);
    void OnRewardHidden(const AdInfo& info);
    void OnRewardGranted(const AdInfo& info, const AdReward& reward);
    void OnRewardRevenuePaid(const AdInfo& info);
    void FailPendingReward();
    Routine FailRewardUnlessGrantedNextFrame(int request);

    void OnAOALoaded(const AdInfo& info);
    void OnAOALoadFailed(const std::string& unitId, const AdError& error);
    void OnAOAHidden(const AdInfo& info);
    void OnAOARevenuePaid(const AdInfo& info);

    void OnBannerLoaded(const AdInfo& info);
    void OnBannerLoadFailed(const std::string& unitId, const AdError& error);
    void OnBannerRevenuePaid(const AdInfo& info);

    void ReportRevenue(const AdInfo& info);

    // Counts rewarded show requests, so a late check knows whether the pair is still its own.
    int rewardRequest_ = 0;
};

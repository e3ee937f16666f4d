// TarvexBridge: the one door through which the game reaches advertising, analytics, the
// store page and the in-app review. It applies the interstitial capping rule (ads switched
// on, best level above RemoteConfig::LevelShowAds, more than RemoteConfig::TimeShowAds
// seconds since the last display) and hands everything else to AdsManager and
// AnalyticsManager, which sit beside it in the loading scene and survive the scene change.
// Results of ads arrive later through the action lists handed in; a refused interstitial
// runs its close actions at once, so the caller's flow goes on without an ad.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ActionList.h"
#include "game/services/AdsEvent.h"
#include "game/services/AnalyticsManager.h"

class AdsManager;

class TarvexBridge : public Behaviour {
    LOODASH_COMPONENT("TarvexBridge")

public:
    static constexpr const char* AndroidRatingURI = "market://details?id={0}";

    TarvexBridge();

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // The capping rule decides between AdsManager::ShowInterAds and running `onClose` now.
    void ShowInterstitial(const std::string& placement, std::optional<ActionList<>> onClose,
                          bool skipCheckCappingTime);
    // `onCompleted` runs only if the ad grants its reward.
    void ShowRewarded(const std::string& placement, ActionList<> onCompleted,
                      std::optional<ActionList<>> onFailed);
    bool IsRewardReady() const;
    void ShowBanner();
    void HideBanner();
    bool IsShowingBanner() const { return IsBannerShowing; }
    float GetBannerHeightInPixels() const;
    void ShowAOA();
    // True unless the platform reports the network as not reachable.
    bool HasInternet() const;

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& parameterName,
                  const std::string& parameterValue);
    void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    void LogAdsEvent(AdsEvent event, const std::string& placement, const std::string& errorMsg);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetPropertyRetendDay(const std::string& value);
    void SetPropertyDayPlayed(const std::string& value);
    void SetPropertyLevel(const std::string& value);
    void SetPropertyAppVersion();
    void SetPropertyCoinSpend(const std::string& value);
    void SetPropertyCoinEarn(const std::string& value);

    // "level_start", then level_start_NNN on the level's first start, level_retry_NNN later.
    void LogLevelStartWithParameter(int level, int currentGold);
    void LogLevelCompleteWithParameter(int level, float timePlay);
    void LogLevelFailWithParameter(int level, float timePlay);
    void LogRewardShow(int level, const std::string& placement);
    void LogInterShow(int level, const std::string& placement);
    void LogSpendCurrency(const std::string& currencyName, int amount, const std::string& itemName);
    void LogEarnCurrency(const std::string& currencyName, int amount, const std::string& source);
    std::string GetConfig(const std::string& key) const;

    // Opens the store page of the running platform; a platform without one opens nothing.
    void RateGame();
    void ShareGame() {}

    // The first bridge created; a later one leaves it unchanged.
    static inline Ref<TarvexBridge> instance;

    float lastTimeShowAd = 0.0f;
    Ref<AdsManager> adsManager;
    Ref<AnalyticsManager> analytics;
    bool IsBannerShowing = false;
    std::string url;
    std::string STORE_APP_ID;
    // The store page address on iOS, {0} standing for STORE_APP_ID.
    std::string IOSRatingURI;

private:
    bool PassesCapping(bool skipCheckCappingTime) const;
    void LogLevelEvent(const char* eventName, int level, float timePlay);
    void LogShowEvent(const char* eventName, int level, const std::string& placement);
    void LogCurrencyEvent(const char* eventName, const std::string& currencyName, int amount,
                          const char* thirdName, const std::string& thirdValue);
    std::string StoreAddress() const;
};

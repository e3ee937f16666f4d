// TarvexBridge: capping, event shapes and the store address; the rest is forwarding.
#include "game/services/TarvexBridge.h"

#include "engine/base/Application.h"
#include "engine/base/Debug.h"
#include "engine/base/Settings.h"
#include "engine/base/Time.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ServiceProfile.h"
#include "game/services/ServiceRoot.h"

// Takes the game's requests for ads, analytics and the store page and passes them on through two
// references, adsManager and analytics, either of which may be null. Interstitials first go
// through PassesCapping, which weighs the profile, the remote limits and lastTimeShowAd. The
// level, ad and currency helpers only shape names and parameters and end in the LogEvent
// overloads, where an event is dropped if analytics is null. RateGame builds the address for the
// running store and opens it.
LOODASH_REGISTER_COMPONENT(TarvexBridge);

namespace {
// `pattern` with its "{0}" replaced by `value`.
std::string Format(std::string pattern, const std::string& value) {
    if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

// 7 → "007", 42 → "042", 123 → "123".
std::string LevelSuffix(int level) {
    if (level <= 9) return "00" + std::to_string(level);
    if (level <= 99) return "0" + std::to_string(level);
    return std::to_string(level);
}

void RunIfGiven(const std::optional<ActionList<>>& actions) {
    if (actions) actions->Invoke();
}
}  // namespace

// Both values are also handed to Visit, so a visitor that writes fields can replace what the
// settings gave.
TarvexBridge::TarvexBridge()
    : STORE_APP_ID(Settings::GetString("store.appId")),
      IOSRatingURI(Settings::GetString("store.iosAddress")) {}

void TarvexBridge::Visit(FieldVisitor& v) {
    v("adsManager", adsManager);
    v("analytics", analytics);
    v("STORE_APP_ID", STORE_APP_ID);
    v("IOSRatingURI", IOSRatingURI);
    v.state("lastTimeShowAd", lastTimeShowAd);
    v.state("IsBannerShowing", IsBannerShowing);
    v.state("url", url);
}

void TarvexBridge::Awake() {
    if (!instance) instance = this;
    // The move is only queued here, so the object is still in its own scene when Awake returns.
    ServiceRoot::KeepAcrossLoads(*this);
}

void TarvexBridge::Start() {
    // Counts start-up as a display, so the first interstitial also has to wait out the interval
    // unless the caller skips that check.
    lastTimeShowAd = Time::time();
}

bool TarvexBridge::PassesCapping(bool skipCheckCappingTime) const {
    const ServiceProfile& profile = ServiceProfile::Current();
    // The ads switch and the level limit hold even when the caller skips the time check. Until a
    // profile is provided this reads false, so no interstitial is shown.
    if (!profile.HasAds()) return false;
    // The limit itself is still free of ads: with a limit of 5, a best level of 5 is refused and 6
    // passes.
    if (profile.BestLevel() <= RemoteConfig::LevelShowAds()) return false;
    // The interval must be exceeded, not just reached: with 30 s configured, exactly 30 s after
    // the last display is still refused.
    return skipCheckCappingTime || Time::time() - lastTimeShowAd > RemoteConfig::TimeShowAds();
}

void TarvexBridge::ShowInterstitial(const std::string& placement,
                                    std::optional<ActionList<>> onClose,
                                    bool skipCheckCappingTime) {
    if (adsManager && PassesCapping(skipCheckCappingTime)) {
        // From here the close actions belong to AdsManager. They have been moved away, and the
        // return keeps them from being run here as well.
        adsManager->ShowInterAds(placement, std::move(onClose));
        return;
    }
    // Reached when capping refuses and also when there is no AdsManager.
    RunIfGiven(onClose);
}

// Rewarded ads do not pass the capping rule, so neither the ads switch nor the interval is checked
// here.
void TarvexBridge::ShowRewarded(const std::string& placement, ActionList<> onCompleted,
                                std::optional<ActionList<>> onFailed) {
    if (adsManager)
        adsManager->ShowRewardAds(placement, std::move(onCompleted), std::move(onFailed));
}

bool TarvexBridge::IsRewardReady() const {
    // Without an AdsManager no reward counts as ready.
    return adsManager && adsManager->IsRewardReady();
}

void TarvexBridge::ShowBanner() {
    if (adsManager) adsManager->ShowBanner();
}

void TarvexBridge::HideBanner() {
    if (adsManager) adsManager->HideBanner();
}

float TarvexBridge::GetBannerHeightInPixels() const {
    // A fixed value, the same whether or not a banner is showing.
    return AdsManager::kBannerHeight;
}

void TarvexBridge::ShowAOA() {
    if (adsManager) adsManager->ShowAOAAdIfReady();
}

bool TarvexBridge::HasInternet() const {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

void TarvexBridge::LogEvent(const std::string& eventName) {
    if (analytics) analytics->LogGameEvent(eventName);
}

void TarvexBridge::LogEvent(const std::string& eventName, const std::string& parameterName,
                            const std::string& parameterValue) {
    if (analytics) analytics->LogGameEvent(eventName, parameterName, parameterValue);
}

void TarvexBridge::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (analytics) analytics->LogGameEvent(eventName, parameters);
}

void TarvexBridge::LogAdsEvent(AdsEvent event, const std::string& placement,
                               const std::string& errorMsg) {
    if (analytics) analytics->LogAdsEvent(event, placement, errorMsg);
}

void TarvexBridge::SetUserProperty(const std::string& name, const std::string& value) {
    if (analytics) analytics->SetUserProperty(name, value);
}

// The property keys here and below differ in wording from the method names. Analytics receives the
// key, so changing one starts a separate property, while renaming a method changes nothing there.
void TarvexBridge::SetPropertyRetendDay(const std::string& value) {
    SetUserProperty("retent_type", value);
}

void TarvexBridge::SetPropertyDayPlayed(const std::string& value) {
    SetUserProperty("days_playing", value);
}

void TarvexBridge::SetPropertyLevel(const std::string& value) {
    SetUserProperty("level_reach", value);
}

void TarvexBridge::SetPropertyAppVersion() {
    SetUserProperty("app_version", Application::version());
}

void TarvexBridge::SetPropertyCoinSpend(const std::string& value) {
    SetUserProperty("total_spent", value);
}

void TarvexBridge::SetPropertyCoinEarn(const std::string& value) {
    SetUserProperty("total_earn", value);
}

void TarvexBridge::LogLevelStartWithParameter(int level, int currentGold) {
    LogEvent("level_start", AnalyticsParameters{{"level", level}, {"current_gold", currentGold}});
    const std::string playedKey = "playlevel_" + std::to_string(level);
    // The flag is read before it is set, and this order separates a first start from a retry.
    // Level 7 uses the key "playlevel_7" and logs "level_start_007" the first time,
    // "level_retry_007" afterwards.
    const bool played = PlayerPrefs::GetInt(playedKey, 0) != 0;
    // Set whether or not analytics is present, so a first start that could not be logged still
    // counts as the first.
    if (!played) PlayerPrefs::SetInt(playedKey, 1);
    LogEvent((played ? "level_retry_" : "level_start_") + LevelSuffix(level));
}

void TarvexBridge::LogLevelCompleteWithParameter(int level, float timePlay) {
    LogLevelEvent("level_win", level, timePlay);
}

void TarvexBridge::LogLevelFailWithParameter(int level, float timePlay) {
    LogLevelEvent("level_lose", level, timePlay);
}

// Wins and losses share one parameter shape, so a change here affects both events.
void TarvexBridge::LogLevelEvent(const char* eventName, int level, float timePlay) {
    LogEvent(eventName, AnalyticsParameters{{"level", level}, {"time", timePlay}});
}

void TarvexBridge::LogRewardShow(int level, const std::string& placement) {
    LogShowEvent("rewarded_video_show", level, placement);
}

void TarvexBridge::LogInterShow(int level, const std::string& placement) {
    LogShowEvent("Interstitial_show", level, placement);
}

// The analytics event, then the attribution event of the same name without values.
void TarvexBridge::LogShowEvent(const char* eventName, int level, const std::string& placement) {
    LogEvent(eventName, AnalyticsParameters{{"level", level}, {"placement", placement}});
    // Does not depend on the analytics reference: the attribution event goes out even when the one
    // above was dropped. Both receive the name exactly as written, capitals included.
    PlatformServices::attribution().LogEvent(eventName);
}

void TarvexBridge::LogSpendCurrency(const std::string& currencyName, int amount,
                                    const std::string& itemName) {
    LogCurrencyEvent("spend_virtual_currency", currencyName, amount, "item_name", itemName);
}

void TarvexBridge::LogEarnCurrency(const std::string& currencyName, int amount,
                                   const std::string& source) {
    LogCurrencyEvent("earn_virtual_currency", currencyName, amount, "source", source);
}

// Spending and earning differ only in the event name and the third parameter. Spending 50 "coins"
// on "hat" sends virtual_currency_name "coins", value 50 and item_name "hat".
void TarvexBridge::LogCurrencyEvent(const char* eventName, const std::string& currencyName,
                                    int amount, const char* thirdName,
                                    const std::string& thirdValue) {
    LogEvent(eventName, AnalyticsParameters{{"virtual_currency_name", currencyName},
                                            {"value", amount},
                                            {thirdName, thirdValue}});
}

std::string TarvexBridge::GetConfig(const std::string& key) const {
    // A caller cannot tell missing analytics from a key whose value is empty.
    return analytics ? analytics->GetConfigData(key) : std::string();
}

std::string TarvexBridge::StoreAddress() const {
    // The store kind is asked for at run time, and each store fills its pattern with a different
    // id: the application identifier on Android, the configured store id on iOS.
    switch (PlatformServices::storeOpener().storeKind()) {
        case StoreKind::Android:
            return Format(AndroidRatingURI, Application::identifier());
        case StoreKind::Ios:
            return Format(IOSRatingURI, STORE_APP_ID);
        case StoreKind::None:
            break;
    }
    // An empty address is how RateGame learns that there is no store page to open.
    return "";
}

void TarvexBridge::RateGame() {
    // Stored in the field even when it is empty, so `url` reflects the latest attempt and not the
    // last address opened.
    url = StoreAddress();
    if (url.empty()) {
        Debug::LogWarning("Unable to open URL, invalid OS");
        return;
    }
    PlatformServices::storeOpener().Open(url);
}

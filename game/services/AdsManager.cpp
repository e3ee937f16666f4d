// AdsManager: SDK start-up, the per-format event handlers, load retries and revenue reports.
#include "game/services/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/base/Settings.h"
#include "engine/base/Time.h"
#include "engine/platform/PlatformServices.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ServiceProfile.h"
#include "game/services/ServiceRoot.h"
#include "game/services/TarvexBridge.h"

// Loads and shows app-open, banner, interstitial and rewarded ads through the platform's ad
// network and reports their events and revenue. Start brings the network up, and its completion
// callback registers each format's handlers and requests the first ads. From then on the handlers
// keep the cycle going: except for the banner, a failed load is retried after a growing delay and
// a closed ad is replaced by a new load. The show calls leave the caller's actions and placement
// in members for later handlers, and resumeFromAds holds back the app-open ad while another
// full-screen ad is up.
LOODASH_REGISTER_COMPONENT(AdsManager);

namespace {
// Rewarded ad events carry this literal text, not the request's placement.
constexpr const char* kRewardPlacement = "placement";
constexpr float kBannerWidth = 320.0f;

// Analytics receives the name of the error code, not the error's message text.
std::string ErrorText(const AdError& error) {
    return "error_code_" + AdErrorCodeName(error.code);
}

const char* ReadyText(bool ready) {
    return ready ? "True" : "False";
}

// Takes the pending list out before running it, so an action may queue a new one.
void RunOnce(std::optional<ActionList<>>& pending) {
    if (!pending) return;
    ActionList<> actions = std::move(*pending);
    pending.reset();
    actions.Invoke();
}
}  // namespace

AdsManager::AdsManager()
    : adAOAUnitId(Settings::GetString("ads.unit.appOpen")),
      bannerAdUnitId(Settings::GetString("ads.unit.banner")),
      adInterUnitId(Settings::GetString("ads.unit.interstitial")),
      adRewardUnitId(Settings::GetString("ads.unit.rewarded")) {}

void AdsManager::Visit(FieldVisitor& v) {
    v("adAOAUnitId", adAOAUnitId);
    v("bannerAdUnitId", bannerAdUnitId);
    v("adInterUnitId", adInterUnitId);
    v("adRewardUnitId", adRewardUnitId);
    v.state("resumeFromAds", resumeFromAds);
    v.state("retryAttemptAOA", retryAttemptAOA);
    v.state("retryAttemptInter", retryAttemptInter);
    v.state("retryAttemptReward", retryAttemptReward);
    v.state("showAOA", showAOA);
    v.state("placementInter", placementInter);
    v.state("placementReward", placementReward);
}

AdNetwork& AdsManager::network() {
    return PlatformServices::ads();
}

// Null while no bridge exists, so callers have to test the result.
AnalyticsManager* AdsManager::analytics() {
    TarvexBridge* bridge = TarvexBridge::instance;
    return bridge ? bridge->analytics.get() : nullptr;
}

// Wraps a member handler as a network callback. The Ref is tested on each call, so an event that
// arrives after the component is gone is dropped.
template <class... Args>
std::function<void(Args...)> AdsManager::Bind(void (AdsManager::*handler)(Args...)) {
    Ref<AdsManager> self = this;
    return [self, handler](Args... args) {
        if (self) (self.get()->*handler)(args...);
    };
}

// Doubles with each failure up to the cap. ScheduleRetry counts the failure first, so the first
// wait is 2, then 4, then 8, as far as kMaxRetryExponent allows.
float AdsManager::RetryDelay(int failures) {
    return std::pow(2.0f, static_cast<float>(std::min(kMaxRetryExponent, failures)));
}

void AdsManager::Awake() {
    ServiceRoot::KeepAcrossLoads(*this);
}

void AdsManager::Start() {
    Ref<AdsManager> self = this;
    // No ad is requested before this callback runs, since the handlers must be registered with a
    // running network first.
    network().Initialize(Settings::GetString("ads.sdkKey"), [self] {
        if (self) self->OnSdkInitialized();
    });
}

void AdsManager::OnSdkInitialized() {
    InitializeAOA();
    InitializeBanner();
    InitializeInterstitial();
    InitializeRewarded();
}

// Coming back to the foreground is the cue for an app-open ad. ShowAOAAdIfReady ignores it when
// the return is from another ad.
void AdsManager::OnApplicationPause(bool paused) {
    if (!paused) ShowAOAAdIfReady();
}

// Gate for the ad events: null when the network shows no ads, so nothing is logged for ads that
// cannot appear. The display reports through the bridge and the revenue reports do not pass
// through it.
AnalyticsManager* AdsManager::adAnalytics() {
    return network().showsAds() ? analytics() : nullptr;
}

void AdsManager::LogAds(AdsEvent event, const std::string& placement, const std::string& errorMsg) {
    if (AnalyticsManager* wrapper = adAnalytics()) wrapper->LogAdsEvent(event, placement, errorMsg);
}

// The counter is passed by reference because each format keeps its own. The matching loaded
// handler sets it back to 0, so the next failure starts again from the shortest delay.
void AdsManager::ScheduleRetry(int& failures, void (AdsManager::*load)()) {
    ++failures;
    Invoke([this, load] { (this->*load)(); }, RetryDelay(failures));
}

// --- Interstitial ---

void AdsManager::InitializeInterstitial() {
    AdCallbacks callbacks;
    callbacks.loaded = Bind(&AdsManager::OnInterLoaded);
    callbacks.loadFailed = Bind(&AdsManager::OnInterLoadFailed);
    callbacks.displayed = Bind(&AdsManager::OnInterDisplayed);
    callbacks.displayFailed = Bind(&AdsManager::OnInterDisplayFailed);
    callbacks.clicked = Bind(&AdsManager::OnInterClicked);
    callbacks.hidden = Bind(&AdsManager::OnInterHidden);
    callbacks.revenuePaid = Bind(&AdsManager::OnInterRevenuePaid);
    // Handlers are set before the first load so that its result is not missed.
    network().SetCallbacks(AdFormat::Interstitial, std::move(callbacks));
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    network().Load(AdFormat::Interstitial, adInterUnitId);
}

// The caller's action runs either way: after the ad closes or fails to display, or at once when no
// ad is ready. Callers can therefore put the next step of the game in it without checking for an
// ad.
void AdsManager::ShowInterAds(const std::string& placement,
                              std::optional<ActionList<>> callbackInter) {
    if (AnalyticsManager* wrapper = adAnalytics()) wrapper->LogGameEvent("inter_call");
    const bool ready = network().IsReady(adInterUnitId);
    Debug::Log(std::string("Can Show Inter: ") + ReadyText(ready));
    // Stored before Show because OnInterDisplayed reports this placement.
    placementInter = placement;
    if (ready) {
        network().Show(adInterUnitId, placement);
        callbackVideoInter = std::move(callbackInter);
        // Stays set until a frame after the ad closes, which keeps an app-open ad from following
        // it on resume.
        resumeFromAds = true;
        return;
    }
    LoadInterstitial();
    RunOnce(callbackInter);
}

void AdsManager::OnInterLoaded(const AdInfo&) {
    Debug::Log("Inter Loaded");
    retryAttemptInter = 0;
}

void AdsManager::OnInterLoadFailed(const std::string&, const AdError& error) {
    LogAds(AdsEvent::InterFail, "", ErrorText(error));
    ScheduleRetry(retryAttemptInter, &AdsManager::LoadInterstitial);
}

void AdsManager::OnInterDisplayed(const AdInfo&) {
    if (TarvexBridge* bridge = TarvexBridge::instance) {
        bridge->lastTimeShowAd = Time::time();
        bridge->LogInterShow(ServiceProfile::Current().CurLevel(), placementInter);
    }
}

// Treated like a close, so the waiting action still runs and a new ad is requested.
void AdsManager::OnInterDisplayFailed(const AdInfo&, const AdError& error) {
    CloseInterstitial();
    LogAds(AdsEvent::InterFail, "", ErrorText(error));
}

void AdsManager::OnInterClicked(const AdInfo&) {
    LogAds(AdsEvent::InterClick, "", "");
}

void AdsManager::OnInterHidden(const AdInfo&) {
    Debug::Log("Ads Hidden");
    CloseInterstitial();
}

void AdsManager::OnInterRevenuePaid(const AdInfo& info) {
    Debug::Log("Interstitial revenue paid");
    ReportRevenue(info);
}

// Shared ending for closed and failed interstitials. RunOnce empties the pending action, so a
// second close event would not run it again.
void AdsManager::CloseInterstitial() {
    RunOnce(callbackVideoInter);
    StartCoroutine(ReloadInterstitialNextFrame());
}

// The flag is cleared a frame late, so a resume event in the same frame as the close still finds
// it set and shows no app-open ad.
Routine AdsManager::ReloadInterstitialNextFrame() {
    co_await NextFrame{};
    LoadInterstitial();
    resumeFromAds = false;
}

// --- Rewarded ---

void AdsManager::InitializeRewarded() {
    AdCallbacks callbacks;
    callbacks.loaded = Bind(&AdsManager::OnRewardLoaded);
    callbacks.loadFailed = Bind(&AdsManager::OnRewardLoadFailed);
    callbacks.displayed = Bind(&AdsManager::OnRewardDisplayed);
    callbacks.displayFailed = Bind(&AdsManager::OnRewardDisplayFailed);
    callbacks.clicked = Bind(&AdsManager::OnRewardClicked);
    callbacks.hidden = Bind(&AdsManager::OnRewardHidden);
    callbacks.rewardGranted = Bind(&AdsManager::OnRewardGranted);
    callbacks.revenuePaid = Bind(&AdsManager::OnRewardRevenuePaid);
    network().SetCallbacks(AdFormat::Rewarded, std::move(callbacks));
    LoadRewarded();
}

void AdsManager::LoadRewarded() {
    network().Load(AdFormat::Rewarded, adRewardUnitId);
}

bool AdsManager::IsRewardReady() const {
    return network().IsReady(adRewardUnitId);
}

void AdsManager::ShowRewardAds(const std::string& placement, ActionList<> callbackEarn,
                               std::optional<ActionList<>> callbackFail) {
    const bool ready = IsRewardReady();
    Debug::Log(std::string("Can Show Reward: ") + ReadyText(ready));
    placementReward = placement;
    if (!ready) {
        LoadRewarded();
        return;
    }
    network().Show(adRewardUnitId, placement);
    callbackVideoEarn = std::move(callbackEarn);
    callbackVideoFail = std::move(callbackFail);
    // Numbers this request so that a delayed check left from an earlier ad can tell it is not its
    // own.
    ++rewardRequest_;
    resumeFromAds = true;
}

void AdsManager::OnRewardLoaded(const AdInfo&) {
    Debug::Log("Rewarded ad loaded");
    retryAttemptReward = 0;
    LogAds(AdsEvent::RewardLoad, "", "");
}

void AdsManager::OnRewardLoadFailed(const std::string&, const AdError& error) {
    LogAds(AdsEvent::RewardFail, kRewardPlacement, ErrorText(error));
    ScheduleRetry(retryAttemptReward, &AdsManager::LoadRewarded);
}

void AdsManager::OnRewardDisplayed(const AdInfo&) {
    if (TarvexBridge* bridge = TarvexBridge::instance)
        bridge->LogRewardShow(ServiceProfile::Current().CurLevel(), placementReward);
}

// Ends the request without a reward: the earn action is discarded and the fail action, if given,
// runs.
void AdsManager::OnRewardDisplayFailed(const AdInfo&, const AdError& error) {
    LoadRewarded();
    LogAds(AdsEvent::RewardFail, kRewardPlacement, ErrorText(error));
    // Cleared before the fail action runs. That action may show another ad, and clearing
    // afterwards would wipe the flag the new ad had set.
    resumeFromAds = false;
    FailPendingReward();
}

void AdsManager::OnRewardClicked(const AdInfo&) {
    LogAds(AdsEvent::RewardClick, kRewardPlacement, "");
}

void AdsManager::OnRewardHidden(const AdInfo&) {
    Debug::Log("Ads Reward Hidden");
    LoadRewarded();
    resumeFromAds = false;
    // A pending earn action means no reward has been reported yet. The decision waits a frame; if
    // the reward came before the close, the action is already gone and nothing is scheduled.
    if (callbackVideoEarn) StartCoroutine(FailRewardUnlessGrantedNextFrame(rewardRequest_));
}

void AdsManager::OnRewardGranted(const AdInfo&, const AdReward&) {
    Debug::Log("Ads Reward Earn");
    LogAds(AdsEvent::RewardComplete, kRewardPlacement, "");
    // The completion is logged on each report, but the action runs once: a repeated report finds
    // it empty.
    if (!callbackVideoEarn) return;
    // The fail action is dropped before the earn action runs, because the earn action may request
    // a new ad that brings its own fail action.
    callbackVideoFail.reset();
    RunOnce(callbackVideoEarn);
}

void AdsManager::OnRewardRevenuePaid(const AdInfo& info) {
    ReportRevenue(info);
}

// Discarding the earn action first means a reward reported later can no longer run it, so one
// request never leads to both outcomes.
void AdsManager::FailPendingReward() {
    callbackVideoEarn.reset();
    RunOnce(callbackVideoFail);
}

// SDKs may report the reward just after the close; only a reward still missing a frame
// later counts as not earned.
Routine AdsManager::FailRewardUnlessGrantedNextFrame(int request) {
    co_await NextFrame{};
    // If ad 4 closes and ad 5 is requested within the same frame, the check for 4 sees
    // rewardRequest_ at 5 and leaves the new actions alone.
    if (request == rewardRequest_ && callbackVideoEarn) FailPendingReward();
}

// --- App-open ---

void AdsManager::InitializeAOA() {
    AdCallbacks callbacks;
    callbacks.loaded = Bind(&AdsManager::OnAOALoaded);
    callbacks.loadFailed = Bind(&AdsManager::OnAOALoadFailed);
    callbacks.hidden = Bind(&AdsManager::OnAOAHidden);
    callbacks.revenuePaid = Bind(&AdsManager::OnAOARevenuePaid);
    network().SetCallbacks(AdFormat::AppOpen, std::move(callbacks));
    LoadAOA();
}

void AdsManager::LoadAOA() {
    network().Load(AdFormat::AppOpen, adAOAUnitId);
}

void AdsManager::ShowAOAAdIfReady() {
    // Before the SDK is up there is nothing to show or load yet.
    if (resumeFromAds || !network().initialized()) return;
    // An ad that is not ready is only requested here. When it arrives it waits for the next
    // resume, unless it is the first one loaded.
    if (network().IsReady(adAOAUnitId))
        network().Show(adAOAUnitId, std::nullopt);
    else
        LoadAOA();
}

// Only the first app-open ad to load is shown straight away; showAOA records that this chance is
// used, even if the show is held back by resumeFromAds. Later loads just stay ready for the next
// resume.
void AdsManager::OnAOALoaded(const AdInfo&) {
    Debug::Log("AOA Loaded");
    retryAttemptAOA = 0;
    if (showAOA) return;
    showAOA = true;
    ShowAOAAdIfReady();
}

void AdsManager::OnAOALoadFailed(const std::string&, const AdError&) {
    ScheduleRetry(retryAttemptAOA, &AdsManager::LoadAOA);
}

// Replaces the used ad so that the next resume can find one ready.
void AdsManager::OnAOAHidden(const AdInfo&) {
    LoadAOA();
}

void AdsManager::OnAOARevenuePaid(const AdInfo& info) {
    Debug::Log("App Open revenue paid");
    ReportRevenue(info);
}

// --- Banner ---

void AdsManager::InitializeBanner() {
    Debug::Log("Load banner");
    AdCallbacks callbacks;
    callbacks.loaded = Bind(&AdsManager::OnBannerLoaded);
    callbacks.loadFailed = Bind(&AdsManager::OnBannerLoadFailed);
    callbacks.revenuePaid = Bind(&AdsManager::OnBannerRevenuePaid);
    network().SetCallbacks(AdFormat::Banner, std::move(callbacks));
    BannerOptions options;
    options.position = BannerPosition::BottomCenter;
    options.background = Color(0, 0, 0, 0);
    options.adaptive = false;
    options.width = kBannerWidth;
    network().CreateBanner(bannerAdUnitId, options);
}

// IsBannerShowing on the bridge records the last show or hide request, and without a bridge only
// that record is skipped.
void AdsManager::ShowBanner() {
    network().ShowBanner(bannerAdUnitId);
    if (TarvexBridge* bridge = TarvexBridge::instance) bridge->IsBannerShowing = true;
}

void AdsManager::HideBanner() {
    network().HideBanner(bannerAdUnitId);
    if (TarvexBridge* bridge = TarvexBridge::instance) bridge->IsBannerShowing = false;
}

void AdsManager::OnBannerLoaded(const AdInfo&) {
    Debug::Log("banner ready");
    // The profile is asked at load time, so a banner loaded for a player without ads stays hidden.
    if (ServiceProfile::Current().HasAds()) ShowBanner();
}

void AdsManager::OnBannerLoadFailed(const std::string&, const AdError& error) {
    Debug::Log("Error: " + error.message);
}

void AdsManager::OnBannerRevenuePaid(const AdInfo& info) {
    Debug::Log("Banner ad revenue paid");
    ReportRevenue(info);
}

// --- Revenue ---

void AdsManager::ReportRevenue(const AdInfo& info) {
    const std::vector<AnalyticsParameter> parameters = {
        AnalyticsParameter::Text("ad_platform", Settings::GetString("ads.platformName")),
        AnalyticsParameter::Text("ad_source", info.networkName),
        AnalyticsParameter::Text("ad_unit_name", info.unitId),
        AnalyticsParameter::Text("ad_format", AdFormatName(info.format)),
        AnalyticsParameter::Double("value", info.revenueUsd),
        AnalyticsParameter::Text("currency", "USD")};
    AnalyticsService& sdk = PlatformServices::analytics();
    sdk.LogEvent("ad_impression", parameters);
    sdk.LogEvent("ad_impression_zarvik_custom", parameters);
}

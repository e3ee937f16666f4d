// The test ad network: units, timed loads, the ad on screen and the event queue.
#include "engine/platform/TestAdNetwork.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/Application.h"
#include "engine/base/Debug.h"
#include "engine/base/Random.h"
#include "engine/base/Settings.h"
#include "engine/base/Time.h"
#include "engine/scene/FrameLoop.h"

namespace {
// Float frame times add up to a hair under the configured latency.
constexpr double kTimeEpsilon = 1e-6;

const AdReward kTestReward{"reward", 1};

// What one impression of each format earns on average, in US dollars.
double AverageRevenue(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return 0.002;
        case AdFormat::Rewarded:
            return 0.005;
        case AdFormat::Banner:
            return 0.0002;
        case AdFormat::AppOpen:
            return 0.001;
    }
    return 0.0;
}

// Read anew for each load, so a changed setting applies to later loads. A negative setting becomes
// 0, and such a load finishes at the next AdvanceLoads, even within the frame that asked.
double LoadSeconds() {
    return std::max(0.0, Settings::GetNumber("ads.loadSeconds", 0.5));
}

void Complain(const std::string& what) {
    Debug::LogError("TestAdNetwork: " + what);
}
}  // namespace

// The hook captures a raw this, so the destructor has to remove it by hookId_ before the object
// goes away.
TestAdNetwork::TestAdNetwork() {
    hookId_ = FrameLoop::AddHook(FrameLoop::Phase::Tweens, [this] { Tick(); });
}

TestAdNetwork::~TestAdNetwork() {
    FrameLoop::RemoveHook(hookId_);
}

void TestAdNetwork::Initialize(const std::string& sdkKey, std::function<void()> onInitialized) {
    if (sdkKey.empty()) {
        Complain("cannot initialise without an SDK key");
        return;
    }
    if (initialized_) {
        Debug::LogWarning("TestAdNetwork: already initialised");
        return;
    }
    // One draw from Random seeds the generator behind later fills and revenues.
    generator_.seed(static_cast<uint32_t>(Random::Range(0, INT_MAX)));
    Enqueue([this, onInitialized = std::move(onInitialized)] {
        // Set just ahead of the callback, so onInitialized can already call Load or CreateBanner.
        initialized_ = true;
        Debug::Log("TestAdNetwork: initialised");
        if (onInitialized) onInitialized();
    });
}

void TestAdNetwork::SetCallbacks(AdFormat format, AdCallbacks callbacks) {
    // The enum value is the index, and setting a format again replaces its whole set of callbacks.
    callbacks_[static_cast<size_t>(format)] = std::move(callbacks);
}

// Starts a full-screen load. The unit becomes Loading here, and AdvanceLoads and Resolve later
// take it to Ready or back to Idle. A banner unit is only logged, while the other refusals are
// logged and also answered with loadFailed.
void TestAdNetwork::Load(AdFormat format, const std::string& unitId) {
    const std::string what = "load of " + AdFormatName(format) + " unit '" + unitId + "'";
    if (format == AdFormat::Banner) return Complain(what + ": banners load through CreateBanner");
    if (unitId.empty() || !initialized_) {
        // When both problems apply, the empty id wins and the error is InvalidUnit.
        AdError error = unitId.empty()
                            ? AdError{AdErrorCode::InvalidUnit, "empty ad-unit id"}
                            : AdError{AdErrorCode::NotInitialized, "the SDK is not initialised"};
        Complain(what + ": " + error.message);
        return Fire(format, &AdCallbacks::loadFailed, unitId, error);
    }
    // try_emplace leaves a known unit as it is. One that is Loading or Ready is skipped without a
    // callback, so repeated calls do not pile up loads.
    auto [it, added] = units_.try_emplace(unitId, Unit{format});
    if (!added && it->second.state != UnitState::Idle) return;
    // Writes the format too, since an Idle unit may have been loaded under another one before.
    it->second = {format, UnitState::Loading};
    StartLoad(unitId, LoadSeconds());
}

bool TestAdNetwork::IsReady(const std::string& unitId) const {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.state == UnitState::Ready;
}

// Unknown and banner units get only a log line; the later refusals reach the game through
// displayFailed.
void TestAdNetwork::Show(const std::string& unitId, const std::optional<std::string>& placement) {
    auto it = units_.find(unitId);
    if (it == units_.end()) return Complain("show of unit '" + unitId + "', which never loaded");
    Unit& unit = it->second;
    if (!IsFullScreen(unit.format)) return Complain("show of banner unit '" + unitId + "'");
    AdInfo info = MakeInfo(unitId, unit.format, placement);
    // Tested before readiness, so a Ready unit refused here keeps its ad for a later show.
    if (showing_)
        return Fire(unit.format, &AdCallbacks::displayFailed, info,
                    AdError{AdErrorCode::AlreadyShowing, "another ad is on screen"});
    if (unit.state != UnitState::Ready)
        return Fire(unit.format, &AdCallbacks::displayFailed, info,
                    AdError{AdErrorCode::NotReady, "no ad is loaded"});
    // One load serves one show: the game has to call Load again for the next ad.
    unit.state = UnitState::Idle;
    // Drawn only after the refusals, so a failed show does not advance the generator.
    info.revenueUsd = NextRevenue(info.format);
    showing_ = Showing{info, Time::frameCount()};
    // The pause goes in ahead of the impression record, just as Dismiss enqueues the unpause ahead
    // of hidden.
    Enqueue([] { Application::SetPaused(true); });
    RecordImpression(info);
    Fire(info.format, &AdCallbacks::displayed, info);
    Fire(info.format, &AdCallbacks::revenuePaid, info);
}

void TestAdNetwork::CreateBanner(const std::string& unitId, const BannerOptions& options) {
    if (unitId.empty()) return Complain("banner with an empty ad-unit id");
    if (!initialized_) return Complain("banner '" + unitId + "' before the SDK is initialised");
    // There is a single banner slot, so a second call drops the previous banner together with its
    // wanted and loaded marks.
    banner_ = Banner{unitId, options};
    units_[unitId] = {AdFormat::Banner, UnitState::Loading};
    StartLoad(unitId, LoadSeconds());
}

// Showing and loading may finish in either order: whichever comes second, here or in Resolve,
// triggers the impression. Repeated calls on a wanted banner count nothing, but hiding and showing
// a loaded one counts a new impression.
void TestAdNetwork::ShowBanner(const std::string& unitId) {
    if (!IsBannerUnit(unitId, "show") || banner_.wanted) return;
    banner_.wanted = true;
    if (banner_.loaded) BannerImpression();
}

void TestAdNetwork::HideBanner(const std::string& unitId) {
    if (IsBannerUnit(unitId, "hide")) banner_.wanted = false;
}

std::optional<TestAdNetwork::ShowingAd> TestAdNetwork::showing() const {
    if (!showing_) return std::nullopt;
    const AdInfo& info = showing_->info;
    float left = 0.0f;
    // Other formats have no countdown and report 0. Taking off kTimeEpsilon lets frame times that
    // add up to just under the full countdown read as 0, which CloseByPlayer needs to grant the
    // reward.
    if (info.format == AdFormat::Rewarded)
        left = static_cast<float>(
            std::max(0.0, kRewardCountdownSeconds - showing_->watchedSeconds - kTimeEpsilon));
    return ShowingAd{info.format, info.placement, left};
}

// Gives no reward even when the countdown has run out; CloseByPlayer is the way that checks it.
bool TestAdNetwork::Close() {
    if (!showing_) return false;
    Dismiss(false);
    return true;
}

// Grants the reward at once, however much of the countdown is left.
bool TestAdNetwork::CompleteReward() {
    if (!showing_ || showing_->info.format != AdFormat::Rewarded) return false;
    Dismiss(true);
    return true;
}

bool TestAdNetwork::CloseByPlayer() {
    auto ad = showing();
    if (ad && ad->format == AdFormat::Rewarded && ad->secondsLeft <= 0.0f) return CompleteReward();
    return Close();
}

bool TestAdNetwork::Click() {
    if (!showing_) return false;
    Fire(showing_->info.format, &AdCallbacks::clicked, showing_->info);
    return true;
}

bool TestAdNetwork::ClickBanner() {
    if (!bannerShowing()) return false;
    Fire(AdFormat::Banner, &AdCallbacks::clicked,
         MakeInfo(banner_.unitId, AdFormat::Banner, std::nullopt));
    return true;
}

void TestAdNetwork::Tick() {
    AdvanceLoads();
    // The frame that showed the ad adds nothing; counting starts with the next one.
    if (showing_ && Time::frameCount() > showing_->shownFrame)
        showing_->watchedSeconds += Time::unscaledDeltaTime();
    // The queue is moved out before it runs, so an event that adds to events_ does not disturb
    // this loop, and what it adds waits for the next Tick.
    auto due = std::move(events_);
    events_.clear();
    for (auto& event : due)
        event();
}

void TestAdNetwork::AdvanceLoads() {
    std::vector<std::string> finished;
    std::erase_if(loads_, [&finished](PendingLoad& load) {
        // A load asked for in this frame starts counting with the next one.
        if (Time::frameCount() > load.requestFrame) load.elapsed += Time::unscaledDeltaTime();
        // With a wait of 0.5, an elapsed 0.4999995 already counts as finished.
        if (load.elapsed + kTimeEpsilon < load.waitSeconds) return false;
        finished.push_back(load.unitId);
        return true;
    });
    // Resolved only after erase_if is done, because Resolve can call StartLoad, which appends to
    // loads_.
    for (const auto& unitId : finished)
        Resolve(unitId);
}

void TestAdNetwork::Resolve(const std::string& unitId) {
    // The entry exists already: Load and CreateBanner fill it in before they call StartLoad.
    Unit& unit = units_[unitId];
    const bool filled = FillsLoad();
    unit.state = filled ? UnitState::Ready : UnitState::Idle;
    if (!filled) {
        Fire(unit.format, &AdCallbacks::loadFailed, unitId,
             AdError{AdErrorCode::NoFill, "no ad to show"});
        // Load refuses banners, so an unfilled one retries by itself until a load fills; after
        // that no further load starts here.
        if (unit.format == AdFormat::Banner) StartLoad(unitId, kBannerRefreshSeconds);
        return;
    }
    Fire(unit.format, &AdCallbacks::loaded, MakeInfo(unitId, unit.format, std::nullopt));
    // A load begun for a banner that has since been replaced must not mark the current one as
    // loaded.
    if (unit.format != AdFormat::Banner || unitId != banner_.unitId) return;
    banner_.loaded = true;
    if (banner_.wanted) BannerImpression();
}

void TestAdNetwork::StartLoad(const std::string& unitId, double waitSeconds) {
    loads_.push_back({unitId, Time::frameCount(), waitSeconds});
}

bool TestAdNetwork::FillsLoad() {
    const double fill = Settings::GetNumber("ads.fill", 1.0);
    // At 1 or above and at 0 or below the answer needs no draw, which leaves the generator's
    // sequence untouched. With a fill of 0.25, a draw of 0.1 fills and one of 0.25 does not.
    if (fill >= 1.0) return true;
    if (fill <= 0.0) return false;
    return NextUniform() < fill;
}

void TestAdNetwork::BannerImpression() {
    AdInfo info = MakeInfo(banner_.unitId, AdFormat::Banner, std::nullopt);
    info.revenueUsd = NextRevenue(AdFormat::Banner);
    RecordImpression(info);
    Fire(AdFormat::Banner, &AdCallbacks::revenuePaid, info);
}

// Needs an ad on screen, which Close and CompleteReward check first.
void TestAdNetwork::Dismiss(bool grantReward) {
    // A copy, since the reset destroys the original.
    const AdInfo info = showing_->info;
    // Cleared before the callbacks are fired, so a Show made from one of them is not refused as
    // AlreadyShowing.
    showing_.reset();
    // Real SDKs report the reward on either side of the close; a setting picks the order.
    const bool rewardAfterHidden = Settings::GetBool("ads.rewardAfterHidden");
    if (grantReward && !rewardAfterHidden)
        Fire(info.format, &AdCallbacks::rewardGranted, info, kTestReward);
    Enqueue([] { Application::SetPaused(false); });
    Fire(info.format, &AdCallbacks::hidden, info);
    if (grantReward && rewardAfterHidden)
        Fire(info.format, &AdCallbacks::rewardGranted, info, kTestReward);
}

void TestAdNetwork::RecordImpression(const AdInfo& info) {
    // Captures info by value because callers pass a local. The time stored is that of the event
    // running, not of the call.
    Enqueue([this, info] {
        shown_.push_back({info.format, info.placement, Time::time()});
        Debug::Log("TestAdNetwork: " + AdFormatName(info.format) + " displayed");
    });
}

bool TestAdNetwork::IsBannerUnit(const std::string& unitId, const char* operation) const {
    // An empty stored id means no banner was created; without this test an empty unitId would
    // match it.
    if (!banner_.unitId.empty() && unitId == banner_.unitId) return true;
    Complain(std::string(operation) + " of banner '" + unitId + "', which was never created");
    return false;
}

AdInfo TestAdNetwork::MakeInfo(const std::string& unitId, AdFormat format,
                               std::optional<std::string> placement) const {
    // These formats carry no placement, even when Show was given one.
    if (format == AdFormat::AppOpen || format == AdFormat::Banner) placement.reset();
    return AdInfo{unitId, format, kNetworkName, std::move(placement)};
}

// Between half and one and a half times the format's average, to the micro-dollar.
double TestAdNetwork::NextRevenue(AdFormat format) {
    // For an interstitial, a draw of 0.25 gives 0.002 * 0.75 = 0.0015.
    const double revenue = AverageRevenue(format) * (0.5 + NextUniform());
    return std::round(revenue * 1e6) / 1e6;
}

double TestAdNetwork::NextUniform() {
    // Dividing by 2^32 maps a draw of 2147483648 to 0.5 and keeps 32-bit draws below 1.0.
    return static_cast<double>(generator_()) / 4294967296.0;
}

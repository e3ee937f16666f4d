// The no-ad network: silent no-fill, instant rewards and the toast's clock.
#include "engine/platform/NoAdNetwork.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/base/Time.h"
#include "engine/scene/FrameLoop.h"

namespace {
const AdReward kReward{"reward", 1};
}  // namespace

NoAdNetwork::NoAdNetwork() {
    // In the tweens phase, as the test network delivers, so both networks time rewards alike.
    hookId_ = FrameLoop::AddHook(FrameLoop::Phase::Tweens, [this] { Tick(); });
}

NoAdNetwork::~NoAdNetwork() {
    // The hook captures `this`, so it must not outlive the object.
    FrameLoop::RemoveHook(hookId_);
}

void NoAdNetwork::Initialize(const std::string&, std::function<void()> onInitialized) {
    if (initialized_) return;
    Later([this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        Debug::Log("NoAdNetwork: playing without ads");
        if (onInitialized) onInitialized();
    });
}

void NoAdNetwork::SetCallbacks(AdFormat format, AdCallbacks callbacks) {
    callbacks_[static_cast<size_t>(format)] = std::move(callbacks);
}

// Only rewarded units are ever ready; the others stay unfilled without a word.
void NoAdNetwork::Load(AdFormat format, const std::string& unitId) {
    // Nothing takes a unit out of the set again, so one load keeps it ready for any number of
    // shows.
    if (format == AdFormat::Rewarded && !unitId.empty()) rewardedUnits_.insert(unitId);
}

bool NoAdNetwork::IsReady(const std::string& unitId) const {
    return rewardedUnits_.contains(unitId);
}

void NoAdNetwork::Show(const std::string& unitId, const std::optional<std::string>& placement) {
    // A unit that was never loaded is ignored, with no callback at all.
    if (!IsReady(unitId)) return;
    AdInfo info{unitId, AdFormat::Rewarded, kNetworkName, placement};
    Later([this, info] { Grant(info); });
}

void NoAdNetwork::Grant(const AdInfo& info) {
    // Recorded before the callbacks run, so the toast already counts as showing inside them. The
    // callbacks are looked up now, not when Show was called.
    rewards_.push_back(Time::unscaledTime());
    const AdCallbacks& callbacks = callbacks_[static_cast<size_t>(AdFormat::Rewarded)];
    if (callbacks.rewardGranted) callbacks.rewardGranted(info, kReward);
    if (callbacks.hidden) callbacks.hidden(info);
}

void NoAdNetwork::Later(std::function<void()> event) {
    events_.push_back({Time::frameCount(), std::move(event)});
}

void NoAdNetwork::Tick() {
    std::vector<std::function<void()>> due;
    // Due events are moved out first and run afterwards, because an event may call Later and so
    // grow events_ while it is being walked. An event queued in frame 10 stays during frame 10 and
    // runs at the first tick of a later frame.
    std::erase_if(events_, [&due](Pending& pending) {
        if (Time::frameCount() <= pending.requestFrame) return false;
        due.push_back(std::move(pending.run));
        return true;
    });
    for (auto& event : due)
        event();
}

bool NoAdNetwork::toastShowing() const {
    return toastOpacity() > 0.0f;
}

float NoAdNetwork::toastOpacity() const {
    if (rewards_.empty()) return 0.0f;
    const float age = Time::unscaledTime() - rewards_.back();
    if (age < 0.0f || age >= kToastSeconds) return 0.0f;
    // With 1.2 s in total the toast is opaque up to 0.8 s, then fades: at an age of 1.0 s the
    // opacity is 0.2 / 0.4 = 0.5.
    const float fadeFrom = kToastSeconds * (2.0f / 3.0f);
    return age <= fadeFrom
               ? 1.0f
               : std::clamp((kToastSeconds - age) / (kToastSeconds - fadeFrom), 0.0f, 1.0f);
}

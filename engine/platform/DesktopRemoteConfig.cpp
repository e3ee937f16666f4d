// Remote configuration: fetch state, cache, throttling and activation.
#include "engine/platform/DesktopRemoteConfig.h"

#include "engine/base/Application.h"
#include "engine/base/AssetPaths.h"
#include "engine/base/Debug.h"
#include "engine/base/Settings.h"
#include "engine/scene/MainThreadQueue.h"

namespace {
// Converts seconds held as a double into the clock's own tick type. The explicit cast is needed
// because a floating-point duration does not convert implicitly to an integer one; fractions finer
// than a tick are cut off. The default clock suits arithmetic with WallClock times, while the
// worker's time limit asks for the steady clock.
template <class Clock = std::chrono::system_clock>
typename Clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<typename Clock::duration>(
        std::chrono::duration<double>(seconds));
}

// The main thread waits this much past the fetch deadline, for the stopped transfer to end.
constexpr double kStopGraceSeconds = 0.5;

RemoteFetchResult Offline() {
    RemoteFetchResult result;
    result.failure = RemoteFetchFailure::Error;
    result.message = "the platform is offline";
    return result;
}
}  // namespace

// Checks each limit on its own, so one bad setting falls back to its default without discarding
// the other. A NaN fails both comparisons and also ends up with the default.
RemoteFetchLimits DesktopRemoteConfig::ConfiguredLimits() {
    const RemoteFetchLimits defaults;
    RemoteFetchLimits limits;
    const double deadline =
        Settings::GetNumber("remoteConfig.deadlineSeconds", defaults.deadlineSeconds);
    const double maxBytes =
        Settings::GetNumber("remoteConfig.maxBytes", static_cast<double>(defaults.maxBytes));
    if (deadline > 0.0 && deadline <= kMostDeadlineSeconds)
        limits.deadlineSeconds = deadline;
    else
        Debug::LogError("RemoteConfig: remoteConfig.deadlineSeconds must be above 0 and at most " +
                        std::to_string(static_cast<int>(kMostDeadlineSeconds)) + "; using " +
                        std::to_string(static_cast<int>(defaults.deadlineSeconds)));
    // The range check has to come before the cast, since converting a double that does not fit
    // into size_t is undefined. A fraction is cut off, so 1.9 becomes 1.
    if (maxBytes >= 1.0 && maxBytes <= kMostBytes)
        limits.maxBytes = static_cast<size_t>(maxBytes);
    else
        Debug::LogError("RemoteConfig: remoteConfig.maxBytes must be from 1 to " +
                        std::to_string(static_cast<long long>(kMostBytes)) + "; using " +
                        std::to_string(defaults.maxBytes));
    return limits;
}

std::string DesktopRemoteConfig::ConfiguredSource() {
    std::string source = Settings::GetString("remoteConfig.source");
    if (!source.empty()) return source;
    // An empty result is not an error here: RemoteConfigSource::Fetch turns it into an Invalid
    // failure.
    return AssetPaths::FindFile(kBundledResource, {".json"}).value_or("");
}

void DesktopRemoteConfig::Fetch(double cacheExpirySeconds, FetchCallback onDone) {
    if (ServedWithoutRequest(cacheExpirySeconds, onDone)) return;
    info_.status = RemoteFetchStatus::Pending;
    // Read before the work is handed over, so the worker only sees a copied flag.
    const bool offline = Application::internetReachability() == NetworkReachability::NotReachable;
#ifdef __EMSCRIPTEN__
    if (!offline && FetchedByBrowser(ConfiguredSource(), onDone)) return;
#endif
    const RemoteFetchLimits limits = ConfiguredLimits();
    // The worker uses nothing but its captured copies; `this` is merely carried along for the
    // continuation. The time limit is the fetch deadline plus the grace, so a deadline of 10 s
    // gives 10.5 s.
    MainThreadQueue::RunOnWorker(
        [this, source = ConfiguredSource(), limits, offline, onDone,
         stopRequested = MainThreadQueue::StopCheck(),
         alive = std::weak_ptr<bool>(alive_)]() -> std::function<void()> {
            RemoteFetchResult result =
                offline ? Offline() : RemoteConfigSource(source, limits, stopRequested).Fetch();
            return [this, result = std::move(result), source, onDone, alive] {
                // The service may have been destroyed while the worker ran, so this test must
                // precede any use of `this`. Finish then updates info_ before the callback reads
                // it.
                if (alive.expired()) return;
                Finish(result, source);
                if (onDone) onDone(info_);
            };
        },
        Seconds<std::chrono::steady_clock>(limits.deadlineSeconds + kStopGraceSeconds));
}

bool DesktopRemoteConfig::ServedWithoutRequest(double cacheExpirySeconds,
                                               const FetchCallback& onDone) {
    if (cacheExpirySeconds < 0.0) {
        Debug::LogError("RemoteConfig: negative cache expiry " +
                        std::to_string(cacheExpirySeconds) + "; fetching anew");
        cacheExpirySeconds = 0.0;
    }
    const auto now = WallClock::now();
    // The cache is tested before the throttle, so a fresh enough success is still served during a
    // throttled period. The comparison is strict: with an expiry of 60 s, an age of 59 s is served
    // and an age of 60 s is not.
    if (lastSuccess_ && now - *lastSuccess_ < Seconds(cacheExpirySeconds)) {
        info_.status = RemoteFetchStatus::Success;
        info_.reason = RemoteFetchFailure::None;
        Debug::Log("RemoteConfig: served from the cache");
    } else if (now < throttledUntil_) {
        // A refused fetch records its own time but leaves lastSuccess_ and the throttle's end as
        // they were, so asking repeatedly does not prolong the wait.
        info_ = {RemoteFetchStatus::Failure, RemoteFetchFailure::Throttled, now, throttledUntil_,
                 "throttled until " + WallClock::ToIsoText(throttledUntil_)};
        Debug::LogWarning("RemoteConfig: fetch refused, " + info_.message);
    } else {
        return false;
    }
    Answer(onDone);
    return true;
}

void DesktopRemoteConfig::Finish(const RemoteFetchResult& result, const std::string& source) {
    const auto now = WallClock::now();
    if (result.failure == RemoteFetchFailure::None) {
        // Replaces the whole set, so keys absent from the new document disappear from it. Readers
        // keep seeing active_ until Activate is called.
        fetched_ = result.values;
        fetchedSinceActivate_ = true;
        lastSuccess_ = now;
        info_ = {RemoteFetchStatus::Success, RemoteFetchFailure::None, now, {}, ""};
        Debug::Log("RemoteConfig: fetched " + std::to_string(fetched_.size()) + " values from " +
                   source);
        return;
    }
    // A failure leaves fetched_ and lastSuccess_ untouched: values from an earlier success can
    // still be activated, and its cache age still counts.
    info_ = {RemoteFetchStatus::Failure, result.failure, now, {}, result.message};
    if (result.failure == RemoteFetchFailure::Throttled) {
        // A retry delay of 120 s received at 12:00:00 refuses requests until 12:02:00.
        throttledUntil_ = now + Seconds(result.retryAfterSeconds);
        info_.throttledUntil = throttledUntil_;
        Debug::LogWarning("RemoteConfig: fetch throttled until " +
                          WallClock::ToIsoText(throttledUntil_));
        return;
    }
    Debug::LogError("RemoteConfig: fetch failed (" + RemoteFetchFailureName(result.failure) +
                    "): " + result.message);
}

void DesktopRemoteConfig::Answer(const FetchCallback& onDone) {
    // The callback gets info_ as it stands when the posted call runs. The weak pointer keeps that
    // call from touching a service that was destroyed in between.
    MainThreadQueue::Post([this, onDone, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired() && onDone) onDone(info_);
    });
}

void DesktopRemoteConfig::Activate(std::function<void(bool)> onDone) {
    // True means a fetch has succeeded since the last activation, even if it brought identical
    // values. A second call without a new fetch reports false.
    const bool changed = fetchedSinceActivate_;
    if (changed) active_ = fetched_;
    fetchedSinceActivate_ = false;
    if (onDone) onDone(changed);
}

const RemoteConfigValue& DesktopRemoteConfig::Find(const std::string& key) const {
    // Static because a reference to it is returned; a local would be gone by the time the caller
    // reads it.
    static const RemoteConfigValue kUndefined;
    auto it = active_.find(key);
    return it == active_.end() ? kUndefined : it->second;
}

// RemoteConfigService: the remote configuration service as the game sees it — fetch with a
// cache expiry (on a worker thread), activate what was fetched (completes at once), the
// information of the last fetch, and values read by key as a 64-bit integer, a boolean or a
// text. Values fetched become visible only after Activate; an undefined key reads as the
// kind's neutral value.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/WallClock.h"

enum class RemoteFetchStatus { Success, Failure, Pending };
enum class RemoteFetchFailure { None, Invalid, Throttled, Error };

std::string RemoteFetchStatusName(RemoteFetchStatus status);
std::string RemoteFetchFailureName(RemoteFetchFailure reason);

struct RemoteFetchInfo {
    RemoteFetchStatus status = RemoteFetchStatus::Pending;
    RemoteFetchFailure reason = RemoteFetchFailure::None;
    WallClock::TimePoint fetchTime{};       // when the last fetch ended
    WallClock::TimePoint throttledUntil{};  // with reason Throttled
    std::string message;                    // why a fetch failed
};

class RemoteConfigService {
public:
    using FetchCallback = std::function<void(const RemoteFetchInfo&)>;

    virtual ~RemoteConfigService() = default;

    // A fetch within `cacheExpirySeconds` of the last successful one is served from the cache.
    // `onDone` runs on the main thread.
    virtual void Fetch(double cacheExpirySeconds, FetchCallback onDone) = 0;
    // Makes the fetched values current; `onDone` (at once) says whether anything changed.
    virtual void Activate(std::function<void(bool)> onDone) = 0;
    virtual const RemoteFetchInfo& info() const = 0;

    virtual long long GetInt64(const std::string& key) const = 0;
    virtual bool GetBool(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;
};

// DesktopRemoteConfig in the browser: an address is fetched by the browser under the same
// deadline and size cap as on the desktop (the settings remoteConfig.deadlineSeconds and
// remoteConfig.maxBytes), and its answer read by the same rules.
#include "engine/platform/DesktopRemoteConfig.h"
#include "engine/platform/web/BrowserFetch.h"
#include "engine/scene/MainThreadQueue.h"

namespace {
bool IsAddress(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}
}  // namespace

bool DesktopRemoteConfig::FetchedByBrowser(const std::string& source, const FetchCallback& onDone) {
    if (!IsAddress(source)) return false;
    const RemoteFetchLimits limits = ConfiguredLimits();
    BrowserFetch::Get(
        source, limits.deadlineSeconds, limits.maxBytes,
        [this, source, limits, onDone,
         alive = std::weak_ptr<bool>(alive_)](BrowserResponse response) {
            RemoteFetchResult result;
            if (response.timedOut) {
                result.failure = RemoteFetchFailure::Error;
                result.message = RemoteConfigSource::NoWholeAnswer(source, limits.deadlineSeconds);
            } else if (response.status == 0) {
                result.failure = RemoteFetchFailure::Error;
                result.message = source + ": " + response.error;
            } else {
                result = RemoteConfigSource::FromResponse(response.status, response.retryAfter,
                                                          response.body, source);
            }
            // Delivered like a worker's answer: in a frame, on the main thread.
            MainThreadQueue::Post([this, result = std::move(result), source, onDone, alive] {
                if (alive.expired()) return;
                Finish(result, source);
                if (onDone) onDone(info_);
            });
        });
    return true;
}

// DesktopRemoteConfig in the browser: an address is fetched by the browser under the same
// deadline and size cap as on the desktop (the settings remoteConfig.deadlineSeconds and
// remoteConfig.maxBytes), and its answer read by the same rules.
#include "engine/base/Settings.h"
#include "engine/platform/DesktopRemoteConfig.h"
#include "engine/platform/web/BrowserFetch.h"
#include "engine/scene/MainThreadQueue.h"

namespace {
constexpr double kDefaultDeadlineSeconds = 10.0;
constexpr double kDefaultMaxBytes = 1048576.0;

bool IsAddress(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}
}  // namespace

bool DesktopRemoteConfig::FetchedByBrowser(const std::string& source, const FetchCallback& onDone) {
    if (!IsAddress(source)) return false;
    const double deadline =
        Settings::GetNumber("remoteConfig.deadlineSeconds", kDefaultDeadlineSeconds);
    const double maxBytes = Settings::GetNumber("remoteConfig.maxBytes", kDefaultMaxBytes);
    BrowserFetch::Get(
        source, deadline > 0.0 ? deadline : kDefaultDeadlineSeconds,
        static_cast<size_t>(maxBytes >= 1.0 ? maxBytes : kDefaultMaxBytes),
        [this, source, onDone, alive = std::weak_ptr<bool>(alive_)](BrowserResponse response) {
            RemoteFetchResult result;
            if (response.status == 0) {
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

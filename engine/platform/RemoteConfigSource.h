// RemoteConfigSource: where remote configuration comes from — an http:// or https://
// address (fetched with cpp-httplib) or a local JSON file — and the reading of its
// document: a JSON object of keys to values. A fetch has one overall deadline (each connect
// and read also times out on its own) and a size cap checked while the bytes arrive, so no
// server can hold it or fill memory. Fetch touches nothing but the network or the file and
// logs nothing, so it runs on a worker thread; the caller reports the result.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/RemoteConfigValue.h"

// What one fetch found. `failure` None means success.
struct RemoteFetchResult {
    RemoteFetchFailure failure = RemoteFetchFailure::None;
    std::map<std::string, RemoteConfigValue> values;
    double retryAfterSeconds = 0.0;  // with failure Throttled
    std::string message;
};

// Bounds of one fetch: the settings remoteConfig.deadlineSeconds and remoteConfig.maxBytes.
struct RemoteFetchLimits {
    double deadlineSeconds = 10.0;
    size_t maxBytes = size_t{1} << 20;
};

class RemoteConfigSource {
public:
    static constexpr int kTimeoutSeconds = 5;
    // Throttled without a readable Retry-After.
    static constexpr double kDefaultRetryAfterSeconds = 60.0;
    // A longer Retry-After is read as this: no server switches fetching off for good, and the
    // wait always fits the clock.
    static constexpr double kMaxRetryAfterSeconds = 24.0 * 60.0 * 60.0;

    // `stopRequested`, polled from another thread, ends a transfer early (the game is going).
    explicit RemoteConfigSource(std::string source, RemoteFetchLimits limits = {},
                                std::function<bool()> stopRequested = {})
        : source_(std::move(source)), limits_(limits), stopRequested_(std::move(stopRequested)) {}

    RemoteFetchResult Fetch() const;
    // A document that is not a JSON object is an Error; `where` names it in the message.
    static RemoteFetchResult Parse(const std::string& document, const std::string& where);
    // What an answer from a server means: throttled (429, with its Retry-After header), an
    // error (another status outside 2xx) or the document in `body`.
    static RemoteFetchResult FromResponse(int status, const std::string& retryAfter,
                                          const std::string& body, const std::string& where);
    // What a fetch that ran past its deadline says, wherever it ran.
    static std::string NoWholeAnswer(const std::string& where, double deadlineSeconds);
    // Seconds or an HTTP date; the default when neither.
    static double RetryAfterSeconds(const std::string& header);

private:
    bool isAddress() const;
    RemoteFetchResult FetchAddress() const;
    RemoteFetchResult FetchFile() const;
    std::string TooLarge(const std::string& where) const;

    std::string source_;
    RemoteFetchLimits limits_;
    std::function<bool()> stopRequested_;
};

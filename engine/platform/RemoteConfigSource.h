// RemoteConfigSource: where remote configuration comes from — an http:// or https://
// address (fetched with cpp-httplib, with a timeout) or a local JSON file — and the reading
// of its document: a JSON object of keys to values. Fetch touches nothing but the network or
// the file and logs nothing, so it runs on a worker thread; the caller reports the result.
#pragma once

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

class RemoteConfigSource {
public:
    static constexpr int kTimeoutSeconds = 5;
    // Throttled without a readable Retry-After.
    static constexpr double kDefaultRetryAfterSeconds = 60.0;

    explicit RemoteConfigSource(std::string source) : source_(std::move(source)) {}

    RemoteFetchResult Fetch() const;
    // A document that is not a JSON object is an Error; `where` names it in the message.
    static RemoteFetchResult Parse(const std::string& document, const std::string& where);
    // What an answer from a server means: throttled (429, with its Retry-After header), an
    // error (another status outside 2xx) or the document in `body`.
    static RemoteFetchResult FromResponse(int status, const std::string& retryAfter,
                                          const std::string& body, const std::string& where);
    // Seconds or an HTTP date; the default when neither.
    static double RetryAfterSeconds(const std::string& header);

private:
    bool isAddress() const;
    RemoteFetchResult FetchAddress() const;
    RemoteFetchResult FetchFile() const;

    std::string source_;
};

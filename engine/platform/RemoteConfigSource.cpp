// Fetching and reading remote configuration documents.
#include "engine/platform/RemoteConfigSource.h"

// The browser fetches addresses itself (web/BrowserRemoteConfig.cpp).
#ifndef __EMSCRIPTEN__
#include <httplib.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/base/BoundedJson.h"

namespace {
constexpr int kHttpTooManyRequests = 429;
#ifndef __EMSCRIPTEN__
// How often the watchdog looks for a stop request, and the pace at which it stops the
// transfer again until it gives up: a stop that lands while the client is still connecting
// has nothing to shut down yet.
constexpr auto kWatchInterval = std::chrono::milliseconds(50);

// Stops the client's transfer once the deadline has passed, or at once when a stop is
// requested: the per-read timeout alone lets a server that drips a byte at a time hold a
// fetch for as long as it likes.
class FetchWatchdog {
public:
    FetchWatchdog(httplib::Client& client, std::chrono::steady_clock::time_point deadline,
                  const std::function<bool()>& stopRequested)
        : thread_([this, &client, deadline, &stopRequested] {
              std::unique_lock lock(mutex_);
              auto finished = [this] { return done_; };
              while (!finished_.wait_for(lock, kWatchInterval, finished)) {
                  const bool stopping = stopRequested && stopRequested();
                  if (!stopping && std::chrono::steady_clock::now() < deadline) continue;
                  expired_ = !stopping;
                  do {
                      client.stop();
                  } while (!finished_.wait_for(lock, kWatchInterval, finished));
                  return;
              }
          }) {}
    ~FetchWatchdog() { Finish(); }
    FetchWatchdog(const FetchWatchdog&) = delete;
    FetchWatchdog& operator=(const FetchWatchdog&) = delete;

    // Whether the deadline had passed; the transfer is over when this is called.
    bool Finish() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_all();
        if (thread_.joinable()) thread_.join();
        return expired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    bool expired_ = false;
    std::thread thread_;
};
#endif

std::string SecondsText(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text + " s";
}

RemoteFetchResult Failed(RemoteFetchFailure failure, std::string message) {
    RemoteFetchResult result;
    result.failure = failure;
    result.message = std::move(message);
    return result;
}

// Remote values are texts; numbers and booleans keep their JSON spelling.
RemoteConfigValue ValueOf(const nlohmann::json& value) {
    // Taken without the JSON quotes that dump would add.
    if (value.is_string()) return RemoteConfigValue(value.get<std::string>());
    if (value.is_null()) return RemoteConfigValue();
    // Indent -1 keeps nested values on one line: [1, 2] becomes [1,2].
    return RemoteConfigValue(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    // compare clips the range to the text's length, so a text shorter than the prefix is simply
    // unequal.
    return text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

bool RemoteConfigSource::isAddress() const {
    return StartsWith(source_, "http://") || StartsWith(source_, "https://");
}

RemoteFetchResult RemoteConfigSource::Fetch() const {
    if (source_.empty()) return Failed(RemoteFetchFailure::Invalid, "no source configured");
    return isAddress() ? FetchAddress() : FetchFile();
}

#ifdef __EMSCRIPTEN__
RemoteFetchResult RemoteConfigSource::FetchAddress() const {
    return Failed(RemoteFetchFailure::Invalid, "'" + source_ + "' is fetched by the browser");
}
#else
RemoteFetchResult RemoteConfigSource::FetchAddress() const {
    const size_t hostStart = source_.find("://") + 3;
    const size_t pathStart = source_.find('/', hostStart);
    const bool hasPath = pathStart != std::string::npos;
    const std::string origin = source_.substr(0, pathStart);
    const std::string path = hasPath ? source_.substr(pathStart) : "/";
    if (origin.size() == hostStart)
        return Failed(RemoteFetchFailure::Invalid, "'" + source_ + "' names no host");
    httplib::Client client(origin);
    if (!client.is_valid())
        return Failed(RemoteFetchFailure::Invalid, "'" + source_ + "' is not a valid address");
    // A connect cannot be stopped from outside, so no single step may outlast the deadline.
    const std::chrono::duration<double> step(
        std::min<double>(kTimeoutSeconds, limits_.deadlineSeconds));
    client.set_connection_timeout(step);
    client.set_read_timeout(step);
    std::string body;
    bool tooLarge = false;
    auto receive = [&](const char* data, size_t length) {
        tooLarge = length > limits_.maxBytes - body.size();
        if (!tooLarge) body.append(data, length);
        return !tooLarge;
    };
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(limits_.deadlineSeconds));
    FetchWatchdog watchdog(client, deadline, stopRequested_);
    auto response = client.Get(path, receive);
    const bool expired = watchdog.Finish();
    if (tooLarge) return Failed(RemoteFetchFailure::Error, TooLarge(source_));
    // A body that ends when the connection closes looks whole to the client when the
    // watchdog cuts it: past the deadline no answer counts.
    if (expired)
        return Failed(RemoteFetchFailure::Error, NoWholeAnswer(source_, limits_.deadlineSeconds));
    if (!response)
        return Failed(RemoteFetchFailure::Error,
                      source_ + ": " + httplib::to_string(response.error()));
    return FromResponse(response->status, response->get_header_value("Retry-After"), body, source_);
}
#endif

RemoteFetchResult RemoteConfigSource::FromResponse(int status, const std::string& retryAfter,
                                                   const std::string& body,
                                                   const std::string& where) {
    if (status == kHttpTooManyRequests) {
        auto result = Failed(RemoteFetchFailure::Throttled, where + ": throttled");
        result.retryAfterSeconds = RetryAfterSeconds(retryAfter);
        return result;
    }
    if (status < 200 || status >= 300)
        return Failed(RemoteFetchFailure::Error, where + ": HTTP status " + std::to_string(status));
    return Parse(body, where);
}

std::string RemoteConfigSource::NoWholeAnswer(const std::string& where, double deadlineSeconds) {
    return where + ": no whole answer within " + SecondsText(deadlineSeconds);
}

std::string RemoteConfigSource::TooLarge(const std::string& where) const {
    return where + ": larger than " + std::to_string(limits_.maxBytes) + " bytes";
}

// Read in pieces up to one byte past the cap, so a huge file or a device is never read whole.
RemoteFetchResult RemoteConfigSource::FetchFile() const {
    std::ifstream in(source_, std::ios::binary);
    if (!in) return Failed(RemoteFetchFailure::Error, "'" + source_ + "' cannot be read");
    std::string document;
    char piece[1 << 16];
    while (document.size() <= limits_.maxBytes && in.read(piece, sizeof piece).gcount() > 0)
        document.append(piece, static_cast<size_t>(in.gcount()));
    if (document.size() > limits_.maxBytes)
        return Failed(RemoteFetchFailure::Error, TooLarge(source_));
    return Parse(document, source_);
}

RemoteFetchResult RemoteConfigSource::Parse(const std::string& document, const std::string& where) {
    std::string error;
    std::optional<nlohmann::json> json = BoundedJson::Parse(document, where, error);
    if (!json) return Failed(RemoteFetchFailure::Error, error);
    if (!json->is_object()) return Failed(RemoteFetchFailure::Error, where + ": not a JSON object");
    RemoteFetchResult result;
    for (auto& [key, value] : json->items())
        result.values[key] = ValueOf(value);
    return result;
}

double RemoteConfigSource::RetryAfterSeconds(const std::string& header) {
    char* end = nullptr;
    const double seconds = std::strtod(header.c_str(), &end);
    if (!header.empty() && *end == '\0' && std::isfinite(seconds) && seconds >= 0.0)
        return std::min(seconds, kMaxRetryAfterSeconds);
    std::tm date{};
    const char* parsed = strptime(header.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &date);
    if (!parsed || *parsed != '\0') return kDefaultRetryAfterSeconds;
    // In plain seconds: a far-future date would overflow the clock's nanosecond count.
    return std::clamp(std::difftime(timegm(&date), std::time(nullptr)), 0.0, kMaxRetryAfterSeconds);
}

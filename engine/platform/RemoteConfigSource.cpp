// Fetching and reading remote configuration documents.
#include "engine/platform/RemoteConfigSource.h"

// The browser fetches addresses itself (web/BrowserRemoteConfig.cpp).
#ifndef __EMSCRIPTEN__
#include <httplib.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
constexpr int kHttpTooManyRequests = 429;

RemoteFetchResult Failed(RemoteFetchFailure failure, std::string message) {
    RemoteFetchResult result;
    result.failure = failure;
    result.message = std::move(message);
    return result;
}

// Remote values are texts; numbers and booleans keep their JSON spelling.
RemoteConfigValue ValueOf(const nlohmann::json& value) {
    if (value.is_string()) return RemoteConfigValue(value.get<std::string>());
    if (value.is_null()) return RemoteConfigValue();
    return RemoteConfigValue(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool StartsWith(const std::string& text, const std::string& prefix) {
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
    client.set_connection_timeout(kTimeoutSeconds);
    client.set_read_timeout(kTimeoutSeconds);
    auto response = client.Get(path);
    if (!response)
        return Failed(RemoteFetchFailure::Error,
                      source_ + ": " + httplib::to_string(response.error()));
    return FromResponse(response->status, response->get_header_value("Retry-After"), response->body,
                        source_);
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

RemoteFetchResult RemoteConfigSource::FetchFile() const {
    std::ifstream in(source_, std::ios::binary);
    if (!in) return Failed(RemoteFetchFailure::Error, "'" + source_ + "' cannot be read");
    std::ostringstream document;
    document << in.rdbuf();
    return Parse(document.str(), source_);
}

RemoteFetchResult RemoteConfigSource::Parse(const std::string& document, const std::string& where) {
    auto json = nlohmann::json::parse(document, nullptr, false);
    if (json.is_discarded()) return Failed(RemoteFetchFailure::Error, where + ": not JSON");
    if (!json.is_object()) return Failed(RemoteFetchFailure::Error, where + ": not a JSON object");
    RemoteFetchResult result;
    for (auto& [key, value] : json.items())
        result.values[key] = ValueOf(value);
    return result;
}

double RemoteConfigSource::RetryAfterSeconds(const std::string& header) {
    char* end = nullptr;
    const double seconds = std::strtod(header.c_str(), &end);
    if (!header.empty() && *end == '\0' && std::isfinite(seconds) && seconds >= 0.0) return seconds;
    std::tm date{};
    const char* parsed = strptime(header.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &date);
    if (!parsed || *parsed != '\0') return kDefaultRetryAfterSeconds;
    // In plain seconds: a far-future date would overflow the clock's nanosecond count.
    return std::max(0.0, std::difftime(timegm(&date), std::time(nullptr)));
}

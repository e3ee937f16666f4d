// DesktopRemoteConfig: the remote configuration service on the desktop. Its source is the
// setting `remoteConfig.source` — an http:// or https:// address or a JSON file — or, when
// unset, the bundled assets/Config/remote_config.json. Fetches run on a worker thread
// (MainThreadQueue) and answer on the main thread; while the platform is offline they fail.
// HTTP 429 throttles further fetches until its Retry-After has passed; a fetch within the
// cache expiry of the last successful one is answered from the cache without a request.
// Each fetch is bounded by remoteConfig.deadlineSeconds and remoteConfig.maxBytes.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/RemoteConfigSource.h"
#include "engine/platform/RemoteConfigValue.h"

class DesktopRemoteConfig : public RemoteConfigService {
public:
    static constexpr const char* kBundledResource = "Config/remote_config";

    void Fetch(double cacheExpirySeconds, FetchCallback onDone) override;
    void Activate(std::function<void(bool)> onDone) override;
    const RemoteFetchInfo& info() const override { return info_; }

    long long GetInt64(const std::string& key) const override { return Find(key).AsInt64(); }
    bool GetBool(const std::string& key) const override { return Find(key).AsBool(); }
    std::string GetString(const std::string& key) const override { return Find(key).AsString(); }

    // Settings beyond these are refused (with an error) for the defaults.
    static constexpr double kMostDeadlineSeconds = 3600.0;
    static constexpr double kMostBytes = 1 << 30;

    // The setting, else the bundled document's file (empty when it is missing).
    static std::string ConfiguredSource();
    // remoteConfig.deadlineSeconds and remoteConfig.maxBytes.
    static RemoteFetchLimits ConfiguredLimits();

private:
#ifdef __EMSCRIPTEN__
    // The page's one thread cannot wait for a server: the browser fetches addresses and
    // answers later (web/BrowserRemoteConfig.cpp). False for a file, which is read as usual.
    bool FetchedByBrowser(const std::string& source, const FetchCallback& onDone);
#endif
    bool ServedWithoutRequest(double cacheExpirySeconds, const FetchCallback& onDone);
    void Finish(const RemoteFetchResult& result, const std::string& source);
    // Answers on the main thread in a later frame, as a fetch from a worker does.
    void Answer(const FetchCallback& onDone);
    const RemoteConfigValue& Find(const std::string& key) const;

    RemoteFetchInfo info_;
    std::map<std::string, RemoteConfigValue> fetched_;
    std::map<std::string, RemoteConfigValue> active_;
    bool fetchedSinceActivate_ = false;
    std::optional<WallClock::TimePoint> lastSuccess_;
    WallClock::TimePoint throttledUntil_{};
    // Continuations of a fetch still running when this service is gone find it expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

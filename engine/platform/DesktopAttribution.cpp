// Attribution on the desktop: an organic install and a log of events.
#include "engine/platform/DesktopAttribution.h"

#include "engine/base/Debug.h"
#include "engine/scene/MainThreadQueue.h"

// Keeps the host, credentials and callbacks until Start checks them and posts the outcome to the
// main-thread queue. A successful start delivers fixed organic conversion data, a refused one goes
// through Fail to the failure callback. Events take their own path, into the log and the in-memory
// list, whether or not Start has run.
void DesktopAttribution::SetHost(const std::string& prefix, const std::string& hostName) {
    host_ = prefix + hostName;
}

void DesktopAttribution::Initialize(const std::string& devKey, const std::string& appId,
                                    AttributionCallbacks callbacks) {
    devKey_ = devKey;
    appId_ = appId;
    callbacks_ = std::move(callbacks);
}

void DesktopAttribution::Start() {
    // Initialize has to come first with both values non-empty; otherwise started_ stays as it was
    // and only conversionFailed is called.
    if (devKey_.empty() || appId_.empty())
        return Fail("start without a developer key and an application id");
    started_ = true;
    // The application id and key are build settings: they stay out of the log.
    Debug::Log("Attribution: started" + (host_.empty() ? "" : " via '" + host_ + "'"));
    // The callback is copied into the closure, so the delivery uses no member and a later
    // Initialize does not change it.
    MainThreadQueue::Post([data = callbacks_.conversionData] {
        if (data) data({{"status", "organic"}});
    });
}

void DesktopAttribution::LogEvent(const std::string& name, const AttributionValues& values) {
    if (name.empty()) {
        Debug::LogError("Attribution: an event needs a name");
        return;
    }
    std::string line = "Attribution: event " + name;
    for (const auto& [key, value] : values)
        line += " " + key + "=" + value;
    Debug::Log(line);
    events_.push_back({name, values});
}

void DesktopAttribution::Fail(const std::string& error) {
    Debug::LogError("Attribution: " + error);
    MainThreadQueue::Post([failed = callbacks_.conversionFailed, error] {
        if (failed) failed(error);
    });
}

// DesktopAttribution: the attribution SDK on the desktop. There is no install to attribute:
// a start with a developer key and an application id reports an organic install as its
// conversion data; events are logged (debug log) and kept in order. Callbacks arrive through
// the main-thread queue.
#pragma once

#include "engine/platform/AttributionService.h"

class DesktopAttribution : public AttributionService {
public:
    void SetHost(const std::string& prefix, const std::string& hostName) override;
    void Initialize(const std::string& devKey, const std::string& appId,
                    AttributionCallbacks callbacks) override;
    void Start() override;
    void LogEvent(const std::string& name, const AttributionValues& values = {}) override;

    const std::vector<AttributionEvent>& events() const override { return events_; }
    bool started() const { return started_; }

private:
    void Fail(const std::string& error);

    std::string host_;
    std::string devKey_;
    std::string appId_;
    AttributionCallbacks callbacks_;
    bool started_ = false;
    std::vector<AttributionEvent> events_;
};

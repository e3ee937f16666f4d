// AnalyticsService: the analytics SDK as the game's analytics wrapper sees it — a readiness
// check, named events with typed parameters, the standard app-open event and user
// properties. It also keeps what was logged, for the automation driver and tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsParameter.h"

enum class AnalyticsReadiness { Available, UnavailablePermission, UnavailableOther };

std::string AnalyticsReadinessName(AnalyticsReadiness readiness);

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> params;
};

class AnalyticsService {
public:
    // The name of the SDK's standard app-open event.
    static constexpr const char* kAppOpenEvent = "app_open";

    virtual ~AnalyticsService() = default;

    // Checks in the background that the SDK can work; `onDone` runs on the main thread.
    virtual void CheckReadiness(std::function<void(AnalyticsReadiness)> onDone) = 0;
    virtual void LogEvent(const std::string& name, std::vector<AnalyticsParameter> params = {}) = 0;
    virtual void LogAppOpen() { LogEvent(kAppOpenEvent); }
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

    virtual const std::vector<AnalyticsEvent>& events() const = 0;
    virtual const std::map<std::string, std::string>& properties() const = 0;
};

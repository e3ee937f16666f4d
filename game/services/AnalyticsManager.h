// AnalyticsManager: the game's wrapper over the analytics SDK — named events with typed
// parameters, user properties, the ad lifecycle events under their analytics names, and the
// remote configuration's values as text. When it starts it runs the SDK's readiness check;
// once the SDK is available it logs the app-open event and starts the remote fetch.
// Lives beside TarvexBridge in the loading scene and survives the change to the game scene.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/AnalyticsService.h"
#include "engine/scene/Behaviour.h"
#include "game/services/AdsEvent.h"

// A parameter value as the game hands it over; the exact type picks the analytics kind.
using AnalyticsValue = std::variant<std::string, float, double, int, long long, bool>;
// Parameters in the order they are sent.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsManager : public Behaviour {
    LOODASH_COMPONENT("AnalyticsManager")

public:
    AnalyticsManager();

    void Awake() override;
    void Start() override;

    void LogGameEvent(const std::string& name);
    void LogGameEvent(const std::string& name, const std::string& parameterName,
                      const std::string& parameterValue);
    // Texts stay texts, float and double become doubles, int and long long 64-bit integers,
    // anything else the text of its value; one debug line per parameter.
    void LogGameEvent(const std::string& name, const AnalyticsParameters& parameters);
    void SetUserProperty(const std::string& name, const std::string& value);
    // An empty placement or error text is left out of the event.
    void LogAdsEvent(AdsEvent event, const std::string& placement, const std::string& errorMsg);
    // The remote configuration's current value of `key`, as text.
    std::string GetConfigData(const std::string& key) const;

    // Analytics event name of each ad lifecycle event.
    std::map<AdsEvent, std::string> AdsKey;
    // Until the readiness check answers, the SDK counts as unavailable.
    AnalyticsReadiness dependencyStatus = AnalyticsReadiness::UnavailableOther;

private:
    void OnDependenciesChecked(AnalyticsReadiness status);
};

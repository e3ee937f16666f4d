// AnalyticsManager: typed parameters, ad event names and the readiness continuation.
#include "game/services/AnalyticsManager.h"

#include <sstream>

#include "engine/base/Debug.h"
#include "engine/platform/PlatformServices.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ServiceRoot.h"

// Turns the game's named events, typed parameters and ad lifecycle events into calls on the
// platform analytics service, and reads remote configuration values as text. Start asks the
// service for a readiness check, and the answer arrives later in OnDependenciesChecked, which goes
// on to the app-open event and the remote fetch when the status is Available. The logging methods
// do not consult the recorded status: they hand their event to the service at once. Typed
// parameters take two paths, through ParameterOf to the SDK and through TextOf to the debug line.
LOODASH_REGISTER_COMPONENT(AnalyticsManager);

namespace {
// The text a value shows as in debug lines and text parameters.
struct TextForm {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    // Takes the float, double, int and long long alternatives; string and bool match the plain
    // overloads above exactly, so a bool does not end up here as 1 or 0. A default stream keeps
    // six significant digits, so the double 1234567.0 shows as 1.23457e+06.
    template <class Number>
    std::string operator()(Number number) const {
        std::ostringstream out;
        out << number;
        return out.str();
    }
};

std::string TextOf(const AnalyticsValue& value) {
    return std::visit(TextForm{}, value);
}

AnalyticsParameter ParameterOf(const std::string& name, const AnalyticsValue& value) {
    struct Convert {
        // A reference is enough because the visitor lives only for the std::visit call below,
        // while the caller's name is still alive.
        const std::string& name;
        AnalyticsParameter operator()(const std::string& s) const {
            return AnalyticsParameter::Text(name, s);
        }
        AnalyticsParameter operator()(float f) const { return AnalyticsParameter::Double(name, f); }
        AnalyticsParameter operator()(double d) const {
            return AnalyticsParameter::Double(name, d);
        }
        AnalyticsParameter operator()(int i) const { return AnalyticsParameter::Integer(name, i); }
        AnalyticsParameter operator()(long long i) const {
            return AnalyticsParameter::Integer(name, i);
        }
        // Without its own overload a bool would convert to a number; here true is sent as the text
        // "True", the same form the debug line shows.
        AnalyticsParameter operator()(bool b) const {
            return AnalyticsParameter::Text(name, TextOf(b));
        }
    };
    return std::visit(Convert{name}, value);
}
}  // namespace

AnalyticsManager::AnalyticsManager()
    : AdsKey{{AdsEvent::RewardLoad, "ads_reward_load"},
             {AdsEvent::RewardOffer, "ads_reward_offer"},
             {AdsEvent::RewardClick, "ads_reward_click"},
             {AdsEvent::RewardShow, "ads_reward_show"},
             {AdsEvent::RewardFail, "ads_reward_fail"},
             {AdsEvent::RewardComplete, "ads_reward_complete"},
             {AdsEvent::InterFail, "ad_inter_fail"},
             {AdsEvent::InterImpression, "ad_inter_impression"},
             {AdsEvent::InterLoad, "ad_inter_load"},
             {AdsEvent::InterShow, "ad_inter_show"},
             {AdsEvent::InterClick, "ad_inter_click"}} {}

void AnalyticsManager::Awake() {
    ServiceRoot::KeepAcrossLoads(*this);
}

void AnalyticsManager::Start() {
    // The callback holds a Ref instead of the raw pointer, because the answer may come after this
    // component is gone; the test inside then drops it.
    Ref<AnalyticsManager> self = this;
    PlatformServices::analytics().CheckReadiness([self](AnalyticsReadiness status) {
        if (self) self->OnDependenciesChecked(status);
    });
}

void AnalyticsManager::OnDependenciesChecked(AnalyticsReadiness status) {
    // Stored before the test, so an unsuccessful status is kept as well as logged.
    dependencyStatus = status;
    if (status != AnalyticsReadiness::Available) {
        Debug::LogError("Could not resolve all analytics dependencies: " +
                        AnalyticsReadinessName(status));
        return;
    }
    PlatformServices::analytics().LogAppOpen();
    RemoteConfig::Instance()->FetchDataAsync();
}

void AnalyticsManager::LogGameEvent(const std::string& name) {
    Debug::Log(name);
    PlatformServices::analytics().LogEvent(name);
}

void AnalyticsManager::LogGameEvent(const std::string& name, const std::string& parameterName,
                                    const std::string& parameterValue) {
    PlatformServices::analytics().LogEvent(
        name, {AnalyticsParameter::Text(parameterName, parameterValue)});
}

void AnalyticsManager::LogGameEvent(const std::string& name,
                                    const AnalyticsParameters& parameters) {
    std::vector<AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    for (const auto& [parameterName, value] : parameters) {
        // Converted in the order given, which is the order sent. For the event "win" with "stars"
        // = 3 the SDK gets an integer and the debug line reads "win stars 3".
        converted.push_back(ParameterOf(parameterName, value));
        Debug::Log(name + " " + parameterName + " " + TextOf(value));
    }
    PlatformServices::analytics().LogEvent(name, std::move(converted));
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
    Debug::Log(name + ": " + value);
    PlatformServices::analytics().SetUserProperty(name, value);
}

void AnalyticsManager::LogAdsEvent(AdsEvent event, const std::string& placement,
                                   const std::string& errorMsg) {
    // Looked up with find because operator[] would add an empty name for an event that has no
    // entry, and that empty name would then be logged.
    auto key = AdsKey.find(event);
    if (key == AdsKey.end()) {
        Debug::Log("gg No such event type " + AdsEventName(event));
        return;
    }
    std::vector<AnalyticsParameter> parameters;
    if (!placement.empty()) parameters.push_back(AnalyticsParameter::Text("placement", placement));
    if (!errorMsg.empty()) parameters.push_back(AnalyticsParameter::Text("errormsg", errorMsg));
    PlatformServices::analytics().LogEvent(key->second, std::move(parameters));
}

std::string AnalyticsManager::GetConfigData(const std::string& key) const {
    return PlatformServices::remoteConfig().GetString(key);
}

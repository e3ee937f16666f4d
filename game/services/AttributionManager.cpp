// AttributionManager: SDK start-up and the receiver's log lines.
#include "game/services/AttributionManager.h"

#include "engine/base/Debug.h"
#include "engine/base/Settings.h"
#include "engine/platform/PlatformServices.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/services/ServiceRoot.h"

// Starts the attribution SDK with the host, key and application id from the settings, and writes
// its reports to the debug log. Start does the wiring: it sets the host, binds the two conversion
// callbacks to this component, initializes the SDK and then starts it. Each report is flattened by
// TextOf where it carries values and goes out through SdkLog.
LOODASH_REGISTER_COMPONENT(AttributionManager);

namespace {
// Joins the entries into one line: a = 1 and b = 2 give "a = 1, b = 2". The separator depends on
// the text so far, so none leads, and no entries give an empty text.
std::string TextOf(const AttributionValues& values) {
    std::string text;
    for (const auto& [key, value] : values)
        text += (text.empty() ? "" : ", ") + key + " = " + value;
    return text;
}

void SdkLog(const std::string& callback, const std::string& detail) {
    Debug::Log("Attribution: " + callback + ": " + detail);
}
}  // namespace

AttributionManager::AttributionManager()
    : devkey(Settings::GetString("attribution.devKey")),
      appID(Settings::GetString("attribution.appId")) {}

void AttributionManager::Visit(FieldVisitor& v) {
    v("devkey", devkey);
    v("appID", appID);
}

void AttributionManager::Awake() {
    ServiceRoot::KeepAcrossLoads(*this);
}

void AttributionManager::Start() {
    AttributionService& sdk = PlatformServices::attribution();
    sdk.SetHost("", Settings::GetString("attribution.hostName"));
    Ref<AttributionManager> self = this;
    AttributionCallbacks receiver;
    // The receiver outlives this call, so each callback tests its Ref before touching the
    // component.
    receiver.conversionData = [self](const AttributionValues& data) {
        if (self) self->onConversionDataSuccess(data);
    };
    receiver.conversionFailed = [self](const std::string& error) {
        if (self) self->onConversionDataFail(error);
    };
    // The fields are read here and not in the constructor, so values changed before Start are the
    // ones used.
    sdk.Initialize(devkey, appID, std::move(receiver));
    sdk.Start();
}

void AttributionManager::onConversionDataSuccess(const AttributionValues& conversionData) {
    SdkLog("onConversionDataSuccess", TextOf(conversionData));
}

void AttributionManager::onConversionDataFail(const std::string& error) {
    SdkLog("onConversionDataFail", error);
}

void AttributionManager::onAppOpenAttribution(const AttributionValues& attributionData) {
    SdkLog("onAppOpenAttribution", TextOf(attributionData));
}

void AttributionManager::onAppOpenAttributionFailure(const std::string& error) {
    SdkLog("onAppOpenAttributionFailure", error);
}

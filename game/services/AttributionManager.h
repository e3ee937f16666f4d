// AttributionManager: starts the attribution SDK when the loading scene starts — the server
// host, the developer key and application id (build settings "attribution.devKey",
// "attribution.appId", "attribution.hostName"), itself as the receiver of conversion data —
// and logs what the SDK reports back.
#pragma once

#include <string>

#include "engine/platform/AttributionService.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class AttributionManager : public Behaviour {
    LOODASH_COMPONENT("AttributionManager")

public:
    AttributionManager();

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // The SDK's receiver callbacks: each writes one SDK log line.
    void onConversionDataSuccess(const AttributionValues& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const AttributionValues& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

    std::string devkey;
    std::string appID;
};

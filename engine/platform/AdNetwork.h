// AdNetwork: the ad mediation SDK as the game's ad wrapper sees it. Initialise with the SDK
// key, load each format by ad-unit id, ask whether a unit is ready, show it with a placement,
// and receive the events through the callbacks registered per format. Nothing is delivered
// from inside a call: every callback arrives later, on the main thread, inside a frame.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/AdEvents.h"
#include "engine/platform/AdFormat.h"

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) = 0;
    virtual bool initialized() const = 0;
    // Replaces the callbacks of one format.
    virtual void SetCallbacks(AdFormat format, AdCallbacks callbacks) = 0;

    // Interstitial, rewarded and app-open units; a unit that is loading or ready is left as is.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(const std::string& unitId) const = 0;
    // Full-screen units only; app-open ads carry no placement, whatever is passed.
    virtual void Show(const std::string& unitId, const std::optional<std::string>& placement) = 0;

    // The banner loads (and after a failure reloads) by itself once created.
    virtual void CreateBanner(const std::string& unitId, const BannerOptions& options) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    // False for a network that stands in for none: it shows nothing, so the game reports no
    // ad events for what it does.
    virtual bool showsAds() const { return true; }
};

// PlatformServices: where the game's service layer finds the device services (Service
// Locator). Each service is created on first use as its desktop implementation; tests hand in
// fakes with Provide, and Reset drops them all so the next use starts afresh. The ad network
// is the one the setting "ads.network" names: "test" (stand-in ads, the default) or "none".
// Main thread only.
#pragma once

#include <memory>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/StoreOpener.h"
#include "engine/platform/Vibrator.h"

class NoAdNetwork;
class TestAdNetwork;

class PlatformServices {
public:
    static AdNetwork& ads();
    static AnalyticsService& analytics();
    static RemoteConfigService& remoteConfig();
    static AttributionService& attribution();
    static ReviewService& review();
    static NotificationService& notifications();
    static Vibrator& vibrator();
    static StoreOpener& storeOpener();

    // The test ad network when it is the ad network in use (the window draws its panel and
    // the driver acts on it); null when a fake replaced it.
    static TestAdNetwork* testAds();
    // The no-ad network when it is the one in use (rewards granted at once); else null.
    static NoAdNetwork* noAds();

    static void Provide(std::unique_ptr<AdNetwork> service) { ads_ = std::move(service); }
    static void Provide(std::unique_ptr<AnalyticsService> service) {
        analytics_ = std::move(service);
    }
    static void Provide(std::unique_ptr<RemoteConfigService> service) {
        remoteConfig_ = std::move(service);
    }
    static void Provide(std::unique_ptr<AttributionService> service) {
        attribution_ = std::move(service);
    }
    static void Provide(std::unique_ptr<ReviewService> service) { review_ = std::move(service); }
    static void Provide(std::unique_ptr<NotificationService> service) {
        notifications_ = std::move(service);
    }
    static void Provide(std::unique_ptr<Vibrator> service) { vibrator_ = std::move(service); }
    static void Provide(std::unique_ptr<StoreOpener> service) { storeOpener_ = std::move(service); }

    static void Reset();

private:
    template <class Desktop, class Service>
    static Service& Get(std::unique_ptr<Service>& slot) {
        if (!slot) slot = std::make_unique<Desktop>();
        return *slot;
    }

    static inline std::unique_ptr<AdNetwork> ads_;
    static inline std::unique_ptr<AnalyticsService> analytics_;
    static inline std::unique_ptr<RemoteConfigService> remoteConfig_;
    static inline std::unique_ptr<AttributionService> attribution_;
    static inline std::unique_ptr<ReviewService> review_;
    static inline std::unique_ptr<NotificationService> notifications_;
    static inline std::unique_ptr<Vibrator> vibrator_;
    static inline std::unique_ptr<StoreOpener> storeOpener_;
};

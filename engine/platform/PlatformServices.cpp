// The desktop implementation behind each service, made on first use.
#include "engine/platform/PlatformServices.h"

#include "engine/base/Debug.h"
#include "engine/base/Settings.h"

#include "engine/platform/DesktopAttribution.h"
#include "engine/platform/DesktopRemoteConfig.h"
#include "engine/platform/DesktopReview.h"
#include "engine/platform/DesktopStoreOpener.h"
#include "engine/platform/DesktopVibrator.h"
#include "engine/platform/FileNotifications.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/NoAdNetwork.h"
#include "engine/platform/TestAdNetwork.h"

namespace {
// A name that is no network plays without ads rather than showing stand-ins to a player.
std::unique_ptr<AdNetwork> MakeAdNetwork() {
    const std::string name = Settings::GetString("ads.network", "test");
    if (name == "test") return std::make_unique<TestAdNetwork>();
    // An unknown name is logged and then falls through to the same network as "none".
    if (name != "none")
        Debug::LogError("ads.network '" + name +
                        "' is not an ad network (none or test); the game plays without ads");
    return std::make_unique<NoAdNetwork>();
}
}  // namespace

AdNetwork& PlatformServices::ads() {
    // Does not use Get because the type to create depends on a setting. The setting is read only
    // when the slot is empty, so a change takes effect after Reset.
    if (!ads_) ads_ = MakeAdNetwork();
    return *ads_;
}
AnalyticsService& PlatformServices::analytics() {
    return Get<JsonLinesAnalytics>(analytics_);
}
RemoteConfigService& PlatformServices::remoteConfig() {
    return Get<DesktopRemoteConfig>(remoteConfig_);
}
AttributionService& PlatformServices::attribution() {
    return Get<DesktopAttribution>(attribution_);
}
ReviewService& PlatformServices::review() {
    return Get<DesktopReview>(review_);
}
NotificationService& PlatformServices::notifications() {
    return Get<FileNotifications>(notifications_);
}
Vibrator& PlatformServices::vibrator() {
    return Get<DesktopVibrator>(vibrator_);
}
StoreOpener& PlatformServices::storeOpener() {
    return Get<DesktopStoreOpener>(storeOpener_);
}

TestAdNetwork* PlatformServices::testAds() {
    // Going through ads() creates the network if there is none yet, so even this query fixes the
    // choice. The cast yields null for any other implementation.
    return dynamic_cast<TestAdNetwork*>(&ads());
}

NoAdNetwork* PlatformServices::noAds() {
    return dynamic_cast<NoAdNetwork*>(&ads());
}

void PlatformServices::Reset() {
    // Destroys the services, provided fakes included, so references handed out earlier become
    // invalid and must be fetched again. Destructors do the detaching: NoAdNetwork removes its
    // frame hook, and a DesktopRemoteConfig fetch still running finds its service expired and
    // drops its answer.
    ads_.reset();
    analytics_.reset();
    remoteConfig_.reset();
    attribution_.reset();
    review_.reset();
    notifications_.reset();
    vibrator_.reset();
    storeOpener_.reset();
}

// The desktop implementation behind each service, made on first use.
#include "engine/platform/PlatformServices.h"

#include "engine/platform/DesktopAttribution.h"
#include "engine/platform/DesktopRemoteConfig.h"
#include "engine/platform/DesktopReview.h"
#include "engine/platform/DesktopStoreOpener.h"
#include "engine/platform/DesktopVibrator.h"
#include "engine/platform/FileNotifications.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/TestAdNetwork.h"

// Binds each service slot to its desktop class. An accessor passes its static slot to Get, which
// builds the desktop object only when the slot is empty, so a fake given to Provide is returned
// instead. A reference obtained here stays valid only until a later Provide or Reset replaces the
// object in that slot.
AdNetwork& PlatformServices::ads() {
    return Get<TestAdNetwork>(ads_);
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

// Goes through ads(), so asking creates the test network when the slot is still empty.
TestAdNetwork* PlatformServices::testAds() {
    return dynamic_cast<TestAdNetwork*>(&ads());
}

// Destroys the services in this order.
void PlatformServices::Reset() {
    ads_.reset();
    analytics_.reset();
    remoteConfig_.reset();
    attribution_.reset();
    review_.reset();
    notifications_.reset();
    vibrator_.reset();
    storeOpener_.reset();
}

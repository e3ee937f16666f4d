// The small desktop services: vibrations recorded, store addresses recorded and never
// opened, attribution's organic install and its events.
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/DesktopAttribution.h"
#include "engine/platform/DesktopStoreOpener.h"
#include "engine/platform/DesktopVibrator.h"
#include "tests/engine/platform/PlatformFixture.h"

using DesktopServicesTest = PlatformTest;

// The refused 0 leaves one error and no entry, and Cancel does not remove what was already
// started, so the record holds 80 and 40 in call order.
TEST_F(DesktopServicesTest, VibratorRecordsEveryVibrationAndRefusesNonPositiveOnes) {
    DesktopVibrator vibrator;
    vibrator.Vibrate(80);
    vibrator.Cancel();
    vibrator.Vibrate(40);
    vibrator.Vibrate(0);
    EXPECT_EQ(vibrator.started(), (std::vector<long long>{80, 40}));
    EXPECT_EQ(Debug::errors().size(), 1u);
}

TEST_F(DesktopServicesTest, StoreOpenerRecordsAddressesAndRefusesOnesWithoutAScheme) {
    DesktopStoreOpener opener;
    EXPECT_EQ(opener.storeKind(), StoreKind::None);
    Settings::Override("platform.store", "android");
    // The same opener now gives another answer, so the kind is read from the setting at each call
    // and not fixed at construction.
    EXPECT_EQ(opener.storeKind(), StoreKind::Android);
    EXPECT_TRUE(opener.Open("market://details?id=com.loodash.game"));
    EXPECT_FALSE(opener.Open(""));
    // Text without a scheme is refused just like the empty address. Each refusal returns false,
    // logs one error and stays out of the record.
    EXPECT_FALSE(opener.Open("rm -rf /"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"market://details?id=com.loodash.game"});
    EXPECT_EQ(Debug::errors().size(), 2u);
}

TEST_F(DesktopServicesTest, AttributionReportsAnOrganicInstallInAFrameAndKeepsEvents) {
    DesktopAttribution attribution;
    std::optional<AttributionValues> data;
    attribution.SetHost("", "attribution.example");
    attribution.Initialize("dev-key", "app-id",
                           {[&](const AttributionValues& values) { data = values; }, nullptr});
    attribution.Start();
    attribution.LogEvent("Interstitial_show");
    // Start must not answer inside the call; the install data comes with the next frame. The event
    // logged before that answer is kept all the same.
    EXPECT_FALSE(data);
    Frames(1);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->at("status"), "organic");
    ASSERT_EQ(attribution.events().size(), 1u);
    EXPECT_EQ(attribution.events()[0].name, "Interstitial_show");
}

TEST_F(DesktopServicesTest, AttributionWithoutKeysFailsToStart) {
    DesktopAttribution attribution;
    std::optional<std::string> failure;
    // The developer key is the empty one here. The failure goes to the second callback, and the
    // missing success callback is never needed.
    attribution.Initialize("", "app-id", {nullptr, [&](const std::string& e) { failure = e; }});
    attribution.Start();
    Frames(1);
    EXPECT_TRUE(failure);
    EXPECT_FALSE(attribution.started());
}

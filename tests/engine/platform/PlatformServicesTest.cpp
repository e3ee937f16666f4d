// The service locator: desktop services by default, fakes swapped in, Reset back to desktop.
#include "engine/platform/PlatformServices.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/TestAdNetwork.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace {
// Records ten times the duration it is given, so a result of 80 can only come from the fake and 8
// from the desktop service.
class FakeVibrator : public Vibrator {
public:
    void Vibrate(long long milliseconds) override { started_.push_back(milliseconds * 10); }
    void Cancel() override {}
    const std::vector<long long>& started() const override { return started_; }

private:
    std::vector<long long> started_;
};
}  // namespace

using PlatformServicesTest = PlatformTest;

TEST_F(PlatformServicesTest, DesktopServicesUntilAFakeIsProvided) {
    EXPECT_NE(PlatformServices::testAds(), nullptr);
    // Both accessors must lead to one object, or a test would drive a different network from the
    // one the game shows ads on.
    EXPECT_EQ(PlatformServices::testAds(), &PlatformServices::ads());
    EXPECT_NE(dynamic_cast<JsonLinesAnalytics*>(&PlatformServices::analytics()), nullptr);

    // Ownership passes to the locator, so the fake lives until it is replaced or reset.
    PlatformServices::Provide(std::make_unique<FakeVibrator>());
    PlatformServices::vibrator().Vibrate(8);
    EXPECT_EQ(PlatformServices::vibrator().started(), std::vector<long long>{80});

    PlatformServices::Reset();
    PlatformServices::vibrator().Vibrate(8);
    // The record holds only the 8 sent after Reset, so nothing of the fake is left.
    EXPECT_EQ(PlatformServices::vibrator().started(), std::vector<long long>{8});
}

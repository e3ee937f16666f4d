// The vibration window: one vibration per 0.1 s unless a longer one replaces it, and the
// profile's switch.
#include "game/services/Vibration.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/game/services/ServicesFixture.h"

namespace {
// Writes "40", "cancel", "80"... in call order.
class RecordingVibrator : public Vibrator {
public:
    // The log belongs to the fixture and is held by reference, because Provide takes ownership of
    // the vibrator and the test would have no way to read a log kept inside it.
    explicit RecordingVibrator(std::vector<std::string>& calls) : calls_(calls) {}
    void Vibrate(long long milliseconds) override {
        calls_.push_back(std::to_string(milliseconds));
        started_.push_back(milliseconds);
    }
    void Cancel() override { calls_.push_back("cancel"); }
    const std::vector<long long>& started() const override { return started_; }

private:
    std::vector<std::string>& calls_;
    std::vector<long long> started_;
};

struct Request {
    // Counted from the previous request, not from the start of the test: in {0, 80}, {3, 80} the
    // second request comes three frames after the first.
    int framesBefore;
    long long milliseconds;
};

struct WindowCase {
    const char* name;
    std::vector<Request> requests;
    std::vector<std::string> calls;
};
}  // namespace

class VibrationTest : public ServicesTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        PlatformServices::Provide(std::make_unique<RecordingVibrator>(vibrations));
        // Vibration is called statically, so a window opened by an earlier test could still be
        // running. Sixty frames pass before the first request, far more than the twelve that open
        // a new window in the last case.
        Frames(60);
    }
    std::vector<std::string> vibrations;
};

TEST_P(VibrationTest, WindowKeepsOnlyTheLongestRequest) {
    for (const Request& r : GetParam().requests) {
        Frames(r.framesBefore);
        Vibration::Vibrate(r.milliseconds);
    }
    // Comparing the whole log also catches a stray cancel. In LongerReplaces, 80 arrives while 40
    // is running, so the cancel must come between the two.
    EXPECT_EQ(vibrations, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, VibrationTest,
    ::testing::Values(WindowCase{"SameLengthWithinTheWindow", {{0, 80}, {3, 80}}, {"80"}},
                      WindowCase{"LongerReplaces", {{0, 40}, {3, 80}}, {"40", "cancel", "80"}},
                      WindowCase{"ShorterIgnored", {{0, 80}, {3, 40}}, {"80"}},
                      WindowCase{"LaterCallOpensANewWindow", {{0, 80}, {12, 80}}, {"80", "80"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VibrationTest, SwitchOffVibratesNothing) {
    UserConfig::Instance().SetVibrate(false);
    Vibration::Vibrate(80);
    EXPECT_TRUE(vibrations.empty());
}

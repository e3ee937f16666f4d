// The window's frame pacing on a fake clock: deadlines that neither drift with the sleeps'
// error nor burst after a late frame, and vsync kept only when it comes at the target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/FramePacer.h"

namespace {
constexpr uint64_t kNanos = 1'000'000'000;
constexpr uint64_t kPeriod = kNanos / 60;  // what the pacer makes of 1/60 s, in nanoseconds
constexpr uint64_t kSpinStep = 1'000;      // every read of the clock moves it 1 µs on

uint64_t Millis(double ms) {
    return static_cast<uint64_t>(ms * 1e6);
}

// Nanosecond ticks; a sleep wakes up `oversleep` late, as a busy system's do.
struct FakeClock {
    uint64_t now = kNanos;
    uint64_t oversleep = 0;
    int sleeps = 0;

    FramePacer::Clock Clock() {
        return {kNanos, [this] { return now += kSpinStep; },
                [this](uint32_t milliseconds) {
                    ++sleeps;
                    now += milliseconds * uint64_t{1'000'000} + oversleep;
                }};
    }
};

class FramePacerTest : public ::testing::Test {
protected:
    // A frame whose work takes `workMs`, presented without vsync; when it was let go.
    uint64_t Frame(double workMs) {
        clock.now += Millis(workMs);
        pacer.EndFrame(false);
        return clock.now;
    }
    // A frame whose present waited for the display's vertical blank at `vblank`.
    void VsyncedFrame(uint64_t vblank) {
        clock.now = std::max(clock.now, vblank);
        pacer.EndFrame(true);
    }

    FakeClock clock;
    FramePacer pacer{1.0 / 60, clock.Clock()};
};

class SleepErrorTest : public FramePacerTest, public ::testing::WithParamInterface<double> {};

TEST_P(SleepErrorTest, DeadlinesAdvanceByWholePeriodsWhateverTheSleepsWakeUpLate) {
    clock.oversleep = Millis(GetParam());
    // Beyond the spin's two milliseconds a sleep overshoots; the next deadline does not move.
    const uint64_t lateness = clock.oversleep > Millis(2) ? clock.oversleep - Millis(2) : 0;
    const uint64_t start = Frame(5);
    for (uint64_t k = 1; k <= 120; ++k) {
        const uint64_t end = Frame(5);
        EXPECT_GE(end, start + k * kPeriod) << "frame " << k;
        EXPECT_LE(end, start + k * kPeriod + lateness + 3 * kSpinStep) << "frame " << k;
    }
    EXPECT_EQ(clock.sleeps, 120);  // it slept short of each deadline, not spun all the way
}

INSTANTIATE_TEST_SUITE_P(OversleepMs, SleepErrorTest, ::testing::Values(0.0, 1.0, 1.9, 3.0));

TEST_F(FramePacerTest, ALateFrameMovesTheScheduleInsteadOfCatchingUp) {
    Frame(5);
    for (int k = 0; k < 3; ++k)
        Frame(5);
    const int sleepsBefore = clock.sleeps;
    const uint64_t lateEnd = Frame(40);
    EXPECT_EQ(clock.sleeps, sleepsBefore);  // already past its deadline: let go at once
    uint64_t previous = lateEnd;
    for (uint64_t k = 1; k <= 10; ++k) {
        const uint64_t end = Frame(5);
        EXPECT_GE(end - previous, kPeriod - 3 * kSpinStep) << "no short frame " << k;
        EXPECT_LE(end - (lateEnd + k * kPeriod), 3 * kSpinStep) << "frame " << k;
        previous = end;
    }
}

struct VsyncCase {
    std::string name;
    std::function<double(int)> periodMs;  // the display's k-th period
    bool kept;
};

void PrintTo(const VsyncCase& c, std::ostream* out) {
    *out << c.name;
}

class VsyncJudgementTest : public FramePacerTest,
                           public ::testing::WithParamInterface<VsyncCase> {};

TEST_P(VsyncJudgementTest, VsyncIsKeptOnlyWhenItsPeriodsAreSteadyAtTheTarget) {
    const VsyncCase& c = GetParam();
    uint64_t vblank = clock.now;
    VsyncedFrame(vblank);
    for (int k = 0; k < 30; ++k) {
        EXPECT_FALSE(pacer.vsyncRejected()) << "judged before the probe ended, period " << k;
        vblank += Millis(c.periodMs(k));
        VsyncedFrame(vblank);
    }
    EXPECT_EQ(pacer.vsyncRejected(), !c.kept);
    EXPECT_EQ(clock.sleeps, 0);  // the presents paced every frame
}

INSTANTIATE_TEST_SUITE_P(
    Displays, VsyncJudgementTest,
    ::testing::Values(
        VsyncCase{"Steady60", [](int) { return 1000.0 / 60; }, true},
        VsyncCase{"WithinAMillisecond", [](int k) { return k % 2 ? 17.5 : 16.0; }, true},
        VsyncCase{"OneMissedBlank", [](int k) { return k == 12 ? 2000.0 / 60 : 1000.0 / 60; },
                  true},
        VsyncCase{"Display144", [](int) { return 1000.0 / 144; }, false},
        VsyncCase{"Display30", [](int) { return 1000.0 / 30; }, false},
        VsyncCase{"SlightlySlow", [](int) { return 18.0; }, false},
        VsyncCase{"RoughVirtualDisplay", [](int k) { return k % 2 ? 11.5 : 21.0; }, false}),
    [](const ::testing::TestParamInfo<VsyncCase>& info) { return info.param.name; });

TEST_F(FramePacerTest, AFrameNotPresentedIsNoVsyncPeriod) {
    // A steady 60 Hz display, but every fourth frame has nothing new to present: the pacer
    // sleeps to its deadline, and the present after it waits for the next blank.
    const uint64_t start = clock.now;
    auto nextBlank = [&] { return start + (clock.now - start + kPeriod - 1) / kPeriod * kPeriod; };
    for (int k = 0; k < 80; ++k) {
        if (k % 4 == 3) {
            Frame(5);
            continue;
        }
        clock.now += Millis(5);
        VsyncedFrame(nextBlank());
    }
    EXPECT_FALSE(pacer.vsyncRejected());
}

TEST_F(FramePacerTest, ARejectedVsyncIsPacedByDeadlines) {
    uint64_t vblank = clock.now;
    for (int k = 0; k <= 30; ++k)
        VsyncedFrame(vblank += Millis(1000.0 / 144));
    ASSERT_TRUE(pacer.vsyncRejected());
    uint64_t previous = Frame(2);
    for (int k = 1; k <= 5; ++k) {
        const uint64_t end = Frame(2);
        EXPECT_NEAR(static_cast<double>(end - previous), kPeriod, kSpinStep) << "frame " << k;
        previous = end;
    }
}
}  // namespace

// FramePacer: deadlines advance by whole periods while frames keep up, so the rate is exact
// whatever each sleep's error; a late frame moves the schedule to its own end.
#include "app/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace {
constexpr double kSpinSeconds = 0.002;  // sleeps wake up to a couple of milliseconds late
constexpr size_t kVsyncProbeFrames = 30;
constexpr double kSteadySeconds = 0.001;  // vsync is kept when p10-p90 are this near the target
}  // namespace

FramePacer::Clock FramePacer::SystemClock() {
    return {SDL_GetPerformanceFrequency(), [] { return SDL_GetPerformanceCounter(); },
            [](uint32_t milliseconds) { SDL_Delay(milliseconds); }};
}

FramePacer::FramePacer(double periodSeconds, Clock clock) : clock_(std::move(clock)) {
    SetPeriod(periodSeconds);
}

void FramePacer::SetPeriod(double periodSeconds) {
    period_ = Ticks(periodSeconds);
}

void FramePacer::EndFrame(bool vsynced) {
    const uint64_t now = clock_.now();
    if (vsynced && !vsyncRejected_) {
        ProbeVsync(now);
        next_ = now + period_;
        return;
    }
    lastVsynced_.reset();  // a period that spans an unsynced frame says nothing about vsync
    if (next_ == 0 || now >= next_) {
        next_ =
            now + period_;  // the first frame, or late: the next starts now, nothing to catch up
        return;
    }
    SleepUntil(next_);
    next_ += period_;
}

// Only periods between two consecutive vsynced presents are the display's.
void FramePacer::ProbeVsync(uint64_t now) {
    if (lastVsynced_ && vsyncPeriods_.size() < kVsyncProbeFrames) {
        vsyncPeriods_.push_back(now - *lastVsynced_);
        if (vsyncPeriods_.size() == kVsyncProbeFrames) JudgeVsync();
    }
    lastVsynced_ = now;
}

void FramePacer::JudgeVsync() {
    std::sort(vsyncPeriods_.begin(), vsyncPeriods_.end());
    const uint64_t slack = Ticks(kSteadySeconds);
    const uint64_t p10 = vsyncPeriods_[vsyncPeriods_.size() / 10];
    const uint64_t p90 = vsyncPeriods_[vsyncPeriods_.size() * 9 / 10];
    vsyncRejected_ = p10 + slack < period_ || p90 > period_ + slack;
}

// Whole milliseconds of sleep while more than the spin's margin is left, then a spin.
void FramePacer::SleepUntil(uint64_t deadline) const {
    const uint64_t spin = Ticks(kSpinSeconds);
    for (uint64_t now = clock_.now(); now < deadline; now = clock_.now()) {
        const uint64_t left = deadline - now;
        const uint64_t sleepMs = left > spin ? (left - spin) * 1000 / clock_.frequency : 0;
        if (sleepMs > 0) clock_.sleep(static_cast<uint32_t>(sleepMs));
    }
}

uint64_t FramePacer::Ticks(double seconds) const {
    return static_cast<uint64_t>(seconds * static_cast<double>(clock_.frequency));
}

// FramePacer: deadlines advance by whole periods while frames keep up, so the rate is exact
// whatever each sleep's error; a late frame moves the schedule to its own end.
#include "app/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace {
constexpr double kSpinSeconds = 0.002;  // sleeps wake up to a couple of milliseconds late
constexpr size_t kVsyncProbeFrames = 30;
constexpr double kSteadySeconds = 0.001;  // vsync is kept when p10-p90 are this near the target
}  // namespace

FramePacer::FramePacer(double periodSeconds) : frequency_(SDL_GetPerformanceFrequency()) {
    SetPeriod(periodSeconds);
}

void FramePacer::SetPeriod(double periodSeconds) {
    period_ = static_cast<uint64_t>(periodSeconds * static_cast<double>(frequency_));
}

void FramePacer::EndFrame(bool vsynced) {
    uint64_t now = SDL_GetPerformanceCounter();
    if (vsynced && !vsyncRejected_) {
        if (lastVsynced_ != 0 && vsyncPeriods_.size() < kVsyncProbeFrames) {
            vsyncPeriods_.push_back(now - lastVsynced_);
            if (vsyncPeriods_.size() == kVsyncProbeFrames) JudgeVsync();
        }
        lastVsynced_ = now;
        next_ = now + period_;
        return;
    }
    if (next_ == 0 || now >= next_) {
        next_ =
            now + period_;  // the first frame, or late: the next starts now, nothing to catch up
        return;
    }
    SleepUntil(next_);
    next_ += period_;
}

void FramePacer::JudgeVsync() {
    std::sort(vsyncPeriods_.begin(), vsyncPeriods_.end());
    const auto slack = static_cast<uint64_t>(kSteadySeconds * static_cast<double>(frequency_));
    const uint64_t p10 = vsyncPeriods_[vsyncPeriods_.size() / 10];
    const uint64_t p90 = vsyncPeriods_[vsyncPeriods_.size() * 9 / 10];
    vsyncRejected_ = p10 + slack < period_ || p90 > period_ + slack;
}

void FramePacer::SleepUntil(uint64_t deadline) const {
    const auto spin = static_cast<uint64_t>(kSpinSeconds * static_cast<double>(frequency_));
    for (uint64_t now = SDL_GetPerformanceCounter(); now < deadline;
         now = SDL_GetPerformanceCounter()) {
        const uint64_t left = deadline - now;
        if (left > spin) SDL_Delay(static_cast<Uint32>((left - spin) * 1000 / frequency_));
    }
}

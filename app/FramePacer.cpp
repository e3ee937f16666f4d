// FramePacer: deadlines advance by whole periods from the first frame, so the average rate
// is exact whatever each sleep's error.
#include "app/FramePacer.h"

#include <SDL.h>

namespace {
constexpr double kSpinSeconds = 0.002;  // sleeps wake up to a couple of milliseconds late
constexpr int kVsyncProbeFrames = 30;
}  // namespace

FramePacer::FramePacer(double periodSeconds) : frequency_(SDL_GetPerformanceFrequency()) {
    SetPeriod(periodSeconds);
}

void FramePacer::SetPeriod(double periodSeconds) {
    period_ = static_cast<uint64_t>(periodSeconds * static_cast<double>(frequency_));
}

void FramePacer::EndFrame(bool vsynced) {
    uint64_t now = SDL_GetPerformanceCounter();
    if (vsynced && vsyncWaits_) {
        // Presents that come back much faster than the period did not wait for the display.
        if (lastVsynced_ != 0 && vsyncFrames_ < kVsyncProbeFrames) {
            vsyncTicks_ += now - lastVsynced_;
            if (++vsyncFrames_ == kVsyncProbeFrames)
                vsyncWaits_ = vsyncTicks_ > period_ * kVsyncProbeFrames * 3 / 4;
        }
        lastVsynced_ = now;
        next_ = now + period_;
        return;
    }
    if (next_ == 0 || now > next_ + period_) {
        next_ =
            now + period_;  // first frame, or far behind: the next starts now, on a new schedule
        return;
    }
    if (now >= next_) {
        next_ += period_;  // a little late: no wait, keep the schedule
        return;
    }
    SleepUntil(next_);
    next_ += period_;
}

void FramePacer::SleepUntil(uint64_t deadline) const {
    const auto spin = static_cast<uint64_t>(kSpinSeconds * static_cast<double>(frequency_));
    for (uint64_t now = SDL_GetPerformanceCounter(); now < deadline;
         now = SDL_GetPerformanceCounter()) {
        const uint64_t left = deadline - now;
        if (left > spin) SDL_Delay(static_cast<Uint32>((left - spin) * 1000 / frequency_));
    }
}

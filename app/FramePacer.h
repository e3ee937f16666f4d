// FramePacer: holds the window's frames to a steady period. When the frame was presented by
// a renderer that waits for the display's vertical blank, the present has paced it already;
// otherwise (no vsync, a skipped present, a display whose rate is not the target) the pacer
// sleeps to absolute deadlines on SDL's performance counter: a millisecond sleep that stops
// short of the deadline, then a spin for the last fraction, so sleep rounding neither
// shortens nor drifts the period. A frame that overran by more than a period starts a new
// schedule instead of rushing to catch up. Vsync that turns out not to wait (some virtual
// displays) is noticed and paced by deadlines from then on.
#pragma once

#include <cstdint>

class FramePacer {
public:
    explicit FramePacer(double periodSeconds);

    void SetPeriod(double periodSeconds);
    // Ends a frame: waits until the next one is due. `vsynced` when this frame's present
    // waited for the display.
    void EndFrame(bool vsynced);

private:
    void SleepUntil(uint64_t deadline) const;

    uint64_t frequency_;
    uint64_t period_;  // in counter ticks
    uint64_t next_ = 0;
    uint64_t lastVsynced_ = 0;
    int vsyncFrames_ = 0;
    uint64_t vsyncTicks_ = 0;
    bool vsyncWaits_ = true;
};

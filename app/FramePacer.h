// FramePacer: holds the window's frames to a steady period. When the frame was presented by
// a renderer that waits for the display's vertical blank, the present has paced it already;
// otherwise (no vsync, a skipped present, a display whose rate is not the target) the pacer
// sleeps to absolute deadlines on SDL's performance counter: a millisecond sleep that stops
// short of the deadline, then a spin for the last fraction, so sleep rounding neither
// shortens nor drifts the period. A frame that overran moves the schedule instead of being
// followed by short frames that catch up. Vsync whose periods are not steady at the target
// (a display at another rate, or a virtual display that only roughly waits) is rejected
// after the first frames; the window then turns it off and the deadlines pace it.
#pragma once

#include <cstdint>
#include <vector>

class FramePacer {
public:
    explicit FramePacer(double periodSeconds);

    void SetPeriod(double periodSeconds);
    // Ends a frame: waits until the next one is due. `vsynced` when this frame's present
    // waited for the display.
    void EndFrame(bool vsynced);
    // True once vsynced frames proved not to come at the target period.
    bool vsyncRejected() const { return vsyncRejected_; }

private:
    void JudgeVsync();
    void SleepUntil(uint64_t deadline) const;

    uint64_t frequency_;
    uint64_t period_;  // in counter ticks
    uint64_t next_ = 0;
    uint64_t lastVsynced_ = 0;
    std::vector<uint64_t> vsyncPeriods_;  // the first vsynced periods, to judge vsync by
    bool vsyncRejected_ = false;
};

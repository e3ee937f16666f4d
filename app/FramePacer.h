// FramePacer: holds the window's frames to a steady period. When the frame was presented by
// a renderer that waits for the display's vertical blank, the present has paced it already;
// otherwise (no vsync, a skipped present, a display whose rate is not the target) the pacer
// sleeps to absolute deadlines on the clock: a millisecond sleep that stops short of the
// deadline, then a spin for the last fraction, so sleep rounding neither shortens nor
// drifts the period. A frame that overran moves the schedule instead of being followed by
// short frames that catch up. Vsync whose periods are not steady at the target (a display
// at another rate, or a virtual display that only roughly waits) is rejected after the
// first frames; the window then turns it off and the deadlines pace it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class FramePacer {
public:
    // What the pacer reads and waits on: SDL's performance counter and millisecond sleep,
    // unless a test drives a clock of its own.
    struct Clock {
        uint64_t frequency;  // ticks per second
        std::function<uint64_t()> now;
        std::function<void(uint32_t milliseconds)> sleep;
    };
    static Clock SystemClock();

    explicit FramePacer(double periodSeconds, Clock clock = SystemClock());

    void SetPeriod(double periodSeconds);
    // Ends a frame: waits until the next one is due. `vsynced` when this frame's present
    // waited for the display.
    void EndFrame(bool vsynced);
    // True once vsynced frames proved not to come at the target period.
    bool vsyncRejected() const { return vsyncRejected_; }

private:
    void ProbeVsync(uint64_t now);
    void JudgeVsync();
    void SleepUntil(uint64_t deadline) const;
    uint64_t Ticks(double seconds) const;

    Clock clock_;
    uint64_t period_;  // in clock ticks
    uint64_t next_ = 0;
    std::optional<uint64_t> lastVsynced_;  // none when the frame before was not vsynced
    std::vector<uint64_t> vsyncPeriods_;   // the first vsynced periods, to judge vsync by
    bool vsyncRejected_ = false;
};

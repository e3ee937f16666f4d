// AudioVoice: one clip sounding on a source, as a backend tracks it — the clip, its loop
// flag, its own volume scale, and where it is in the clip. Time comes from the caller's
// clock, so the same arithmetic serves the frame clock (null backend) and the device's
// clock (SDL_mixer). Pauses do not count as playing time.
#pragma once

#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"

class AudioVoice {
public:
    AudioVoice(std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale, double now);

    const AudioClip& clip() const { return *clip_; }
    bool loop() const { return loop_; }
    float volumeScale() const { return volumeScale_; }
    bool paused() const { return pausedAt_.has_value(); }

    void Pause(double now);
    void Resume(double now);
    // A loop switched off ends with the pass in progress, never cut mid-sound.
    void SetLoop(bool loop, double now);

    // Seconds into the clip.
    double Position(double now) const;
    // Seconds until a non-looping voice ends (0 once it has).
    double Remaining(double now) const;
    bool Finished(double now) const;

private:
    double Elapsed(double now) const;

    std::shared_ptr<const AudioClip> clip_;
    bool loop_;
    float volumeScale_;
    double startedAt_;
    std::optional<double> pausedAt_;
};

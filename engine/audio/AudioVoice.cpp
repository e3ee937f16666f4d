// Play position arithmetic of one voice.
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

// Derives a voice's position from its start time instead of counting frames. Pausing freezes the
// clock at pausedAt_, and resuming moves startedAt_ forward by the length of the pause. Calls on
// one voice must use the same clock.
AudioVoice::AudioVoice(std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale,
                       double now)
    : clip_(std::move(clip)), loop_(loop), volumeScale_(volumeScale), startedAt_(now) {}

void AudioVoice::Pause(double now) {
    if (!pausedAt_) pausedAt_ = now;
}

void AudioVoice::Resume(double now) {
    if (!pausedAt_) return;
    startedAt_ += now - *pausedAt_;  // the pause is not playing time
    pausedAt_.reset();
}

void AudioVoice::SetLoop(bool loop, double now) {
    // Drops the completed passes while loop_ is still true, as Position depends on it. For a
    // 2-second clip 5 seconds in, the position is 1, so the start moves to 1 second ago and 1
    // second remains; otherwise the voice would count as finished at once.
    if (loop_ && !loop) startedAt_ = pausedAt_.value_or(now) - Position(now);
    loop_ = loop;
}

double AudioVoice::Elapsed(double now) const {
    return std::max(0.0, pausedAt_.value_or(now) - startedAt_);
}

double AudioVoice::Position(double now) const {
    double length = clip_->length();
    if (length <= 0.0) return 0.0;
    double elapsed = Elapsed(now);
    return loop_ ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

double AudioVoice::Remaining(double now) const {
    return loop_ ? 0.0 : std::max(0.0, clip_->length() - Elapsed(now));
}

bool AudioVoice::Finished(double now) const {
    return !loop_ && Elapsed(now) >= clip_->length();
}

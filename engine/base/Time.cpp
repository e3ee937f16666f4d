// Advances the clock by one frame.
#include "engine/base/Time.h"

// Advances the scaled, unscaled and real clocks together; at a time scale of 0 only the scaled one
// stands still.
void Time::BeginFrame(float unscaledSeconds, float realSeconds) {
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
    realtime_ += realSeconds;
    ++frameCount_;
}

void Time::Reset() {
    time_ = deltaTime_ = unscaledTime_ = unscaledDeltaTime_ = realtime_ = 0.0f;
    timeScale_ = 1.0f;
    frameCount_ = 0;
}

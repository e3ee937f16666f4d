// The length of a clip.
#include "engine/anim/AnimationClip.h"

#include <algorithm>

float AnimationClip::length() const {
    // Starting from zero gives a clip without tracks or events a length of 0.
    float end = 0.0f;
    for (const AnimationTrack& track : tracks)
        end = std::max(end, track.endTime());
    for (const Event& event : events)
        end = std::max(end, event.time);
    return end;
}

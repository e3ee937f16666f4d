// Sampling of keyed tracks.
#include "engine/anim/AnimationTrack.h"

#include <algorithm>

Vector3 AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return Vector3::zero();
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    const Key& from = *(next - 1);
    const float span = next->time - from.time;
    // Two keys at the same time make a jump: the later one wins from there on.
    if (span <= 0.0f) return next->value;
    return Vector3::LerpUnclamped(from.value, next->value, (time - from.time) / span);
}

std::string AnimationTrack::Problem() const {
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time)
            return "key " + std::to_string(i) + " comes before the key ahead of it";
    return "";
}

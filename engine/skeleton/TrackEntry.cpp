// A track entry's pose time.
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

float TrackEntry::animationTime() const {
    float duration = animationEnd();
    // Wrapping by a length of 0 would give NaN.
    if (duration <= 0.0f) return 0.0f;
    // At 2.0 of 0.8 seconds, looping gives 0.4, otherwise 0.8.
    return loop ? std::fmod(trackTime_, duration) : std::min(trackTime_, duration);
}

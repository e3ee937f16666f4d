// TrackEntry: one animation placed on a track of an AnimationState — playing now, or
// queued to follow the one before it. It tells a renderer what to draw (animation name and
// time) and raises its own start / end / complete / user-event signals before the state's.
#pragma once

#include <memory>

#include "engine/skeleton/AnimationSignal.h"
#include "engine/skeleton/SkeletonData.h"

class TrackEntry {
public:
    // `animation` belongs to `data`, which the entry keeps alive.
    TrackEntry(int trackIndex, std::shared_ptr<const SkeletonData> data,
               const SkeletonClip& animation, bool loop)
        : loop(loop), trackIndex_(trackIndex), data_(std::move(data)), animation_(&animation) {}

    int trackIndex() const { return trackIndex_; }
    const SkeletonClip& animation() const { return *animation_; }
    // Seconds this entry has played, scaled by its time scale (not wrapped by loops).
    float trackTime() const { return trackTime_; }
    // Queued: the previous entry's track time at which this one starts. Playing: seconds
    // still to wait before it begins.
    float delay() const { return delay_; }
    float animationEnd() const { return animation_->duration; }
    // Where in the animation the pose is: wrapped when looping, held at the end otherwise.
    float animationTime() const;
    // Played through at least once.
    bool isComplete() const { return trackTime_ >= animationEnd(); }
    // The entry queued after this one, if any.
    const std::shared_ptr<TrackEntry>& next() const { return next_; }

    bool loop;
    float timeScale = 1.0f;

    AnimationSignal<TrackEntry&> onStart;
    AnimationSignal<TrackEntry&> onEnd;
    AnimationSignal<TrackEntry&> onComplete;
    AnimationSignal<TrackEntry&, const SkeletonEvent&> onEvent;

private:
    friend class AnimationState;

    int trackIndex_;
    std::shared_ptr<const SkeletonData> data_;
    const SkeletonClip* animation_;
    float trackTime_ = 0.0f;
    float delay_ = 0.0f;
    bool begun_ = false;  // its timeline has been entered, so keys at 0 have fired
    std::shared_ptr<TrackEntry> next_;
};

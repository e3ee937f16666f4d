// AnimationState: plays a skeleton's animations on numbered tracks, the way the skeletal
// runtimes our game was written against do.
// - SetAnimation replaces what a track plays: the old entry ends, entries queued after it
//   are dropped, the new one starts.
// - AddAnimation queues after the track's last entry. A delay > 0 counts from the start of
//   that entry; a delay <= 0 means when it ends (the end of the loop in progress, if it
//   loops), moved earlier by the delay. On an empty track it starts at once and waits.
// - Update advances every track: user events and completes (one per loop) fire in timeline
//   order; a queued entry takes over when its start comes, with the time left over.
// Events reach the entry's signals first, then the state's. They are raised after the
// state has changed, so a handler may itself set or queue animations.
// An unknown animation name is an error naming the skeleton; the track stays as it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationSignal.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    // Plays another skeleton's animations: the tracks are cleared (their entries end), the
    // handlers stay.
    void SetData(std::shared_ptr<const SkeletonData> data);

    // The new entry, or null (and an error) when the name or track is not valid.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop,
                                             float delay);
    // Ends the track's entry and drops what was queued after it.
    void ClearTrack(int track);
    void ClearTracks();
    // The entry playing on `track`, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    void Update(float deltaTime);

    float timeScale = 1.0f;
    AnimationSignal<TrackEntry&> onStart;
    AnimationSignal<TrackEntry&> onEnd;
    AnimationSignal<TrackEntry&> onComplete;
    AnimationSignal<TrackEntry&, const SkeletonEvent&> onEvent;

private:
    enum class Kind { Start, End, Complete, Event };
    struct Pending {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        const SkeletonEvent* event;
    };

    std::shared_ptr<TrackEntry> NewEntry(int track, const std::string& name, bool loop);
    void SetCurrent(int track, std::shared_ptr<TrackEntry> entry);
    void AdvanceTrack(int track, float delta);
    void QueueTimeline(const std::shared_ptr<TrackEntry>& entry, float from, float until);
    void QueueKeys(const std::shared_ptr<TrackEntry>& entry, double after, double upTo);
    void Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry,
               const SkeletonEvent* event = nullptr);
    void Drain();
    void Dispatch(const Pending& pending);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Pending> pending_;
    bool draining_ = false;
};

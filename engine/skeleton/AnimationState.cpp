// Tracks, queueing and the event timeline of an animation state.
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"

namespace {
// Tracks are few (body, face, effects); a wild index is a mistake, not a need.
constexpr int kMaxTracks = 64;
// A frame longer than this many loops of a tiny animation reports only the first ones.
constexpr int kMaxLoopsPerUpdate = 100;

// The previous entry's track time at which an entry queued with `delay` starts.
float QueuedStart(const TrackEntry& previous, float delay) {
    // This is a time on the previous entry's clock, not a distance from its end, so it is used as
    // it is.
    if (delay > 0.0f) return delay;
    float duration = previous.animationEnd();
    float end = previous.trackTime();
    // A loop in progress counts up to its own end: with a duration of 0.8 and a track time of 2.0,
    // floor(2.5) is 2, so the end is 0.8 * 3 = 2.4. A single play that is already past its end
    // counts from its current track time instead.
    if (duration > 0.0f)
        end = previous.loop ? duration * (1.0f + std::floor(previous.trackTime() / duration))
                            : std::max(duration, previous.trackTime());
    // The delay is zero or negative here: -0.2 turns an end of 2.4 into a start of 2.2. The start
    // may lie behind the previous entry's track time; AdvanceTrack then hands over on its next
    // step.
    return std::max(end + delay, 0.0f);
}
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    // Entries hold their own data, so an End still waiting in the queue (when a handler calls
    // this) stays usable after the swap.
    ClearTracks();
    data_ = std::move(data);
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const std::string& name,
                                                     bool loop) {
    // The range is checked before tracks_ grows, so a wild index cannot cause a huge resize.
    if (track < 0 || track >= kMaxTracks) {
        Debug::LogError("Skeleton '" + data_->name() + "': track " + std::to_string(track) +
                        " is out of range for animation '" + name + "'");
        return nullptr;
    }
    const SkeletonClip* clip = data_->FindAnimation(name);
    if (!clip) {
        Debug::LogError("Skeleton '" + data_->name() + "': no animation '" + name + "'");
        return nullptr;
    }
    // Growing comes last, so a failed call leaves trackCount as it was. Track 3 on an empty state
    // makes four places, the first three null, which is why the other methods test for null.
    if (track >= trackCount()) tracks_.resize(track + 1);
    return std::make_shared<TrackEntry>(track, data_, *clip, loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name,
                                                         bool loop) {
    auto entry = NewEntry(track, name, loop);
    if (!entry) return nullptr;
    SetCurrent(track, entry);
    // Outside a handler this raises the old entry's End and the new one's Start before returning,
    // so a handler added to the returned entry comes too late for that Start.
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name,
                                                         bool loop, float delay) {
    auto entry = NewEntry(track, name, loop);
    if (!entry) return nullptr;
    // NewEntry has made room for the track, so the index is valid even on its first use.
    TrackEntry* last = tracks_[track].get();
    while (last && last->next_)
        last = last->next_.get();
    if (!last) {
        // With no entry before it there is no end to move back from, so a negative delay becomes
        // 0. Start is raised now; the wait happens in AdvanceTrack.
        entry->delay_ = std::max(delay, 0.0f);
        SetCurrent(track, entry);
        Drain();
        return entry;
    }
    // Worked out once, from the last entry's present track time and loop flag; changing those
    // later does not move this start.
    entry->delay_ = QueuedStart(*last, delay);
    last->next_ = entry;
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= trackCount() || !tracks_[track]) return;
    // The track is emptied before End is raised, so a handler may set a new animation on it
    // without this call wiping it out.
    auto old = std::move(tracks_[track]);
    // Queued entries never started, so they are dropped without an End.
    old->next_.reset();
    Queue(Kind::End, old);
    Drain();
}

void AnimationState::ClearTracks() {
    for (int track = 0; track < trackCount(); ++track)
        ClearTrack(track);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < trackCount() ? tracks_[track] : nullptr;
}

void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry) {
    // AdvanceTrack also comes through here. The next_ cut below is the old entry's; the new entry
    // keeps its own, so the rest of the queue survives a handover.
    auto old = std::exchange(tracks_[track], entry);
    if (old) {
        old->next_.reset();
        Queue(Kind::End, old);
    }
    Queue(Kind::Start, entry);
}

void AnimationState::Update(float deltaTime) {
    // Time never runs backwards. A delta of 0 still advances the tracks, so a new entry without a
    // delay fires its keys at time 0 even while paused.
    float delta = std::max(deltaTime * timeScale, 0.0f);
    for (int track = 0; track < trackCount(); ++track)
        if (tracks_[track]) AdvanceTrack(track, delta);
    Drain();
}

void AnimationState::AdvanceTrack(int track, float delta) {
    // Each pass either stops or hands over to the next queued entry, so it ends.
    for (auto entry = tracks_[track]; entry;) {
        if (entry->delay_ > 0.0f) {
            // Only the time beyond the wait is played: a delay of 0.04 and a delta of 0.1 leave
            // -0.06, so the entry plays 0.06.
            entry->delay_ -= delta;
            if (entry->delay_ > 0.0f) return;
            delta = -entry->delay_;
            entry->delay_ = 0.0f;
        }
        float scale = std::max(entry->timeScale, 0.0f);
        float from = entry->trackTime_;
        float to = from + delta * scale;
        auto next = entry->next_;
        bool handsOver = next && to >= next->delay_;
        // A start already behind `from` is clamped to it, so the old entry plays no further and
        // the whole step passes to the next one.
        float until = handsOver ? std::clamp(next->delay_, from, to) : to;
        QueueTimeline(entry, from, until);
        entry->trackTime_ = until;
        if (!handsOver) return;
        // Track time is turned back into unscaled time, since the next entry has its own scale. At
        // scale 2, a delta of 0.1 from 0.7 reaches 0.9; a start at 0.8 leaves 0.1 / 2 = 0.05.
        delta = scale > 0.0f ? (to - until) / scale : 0.0f;
        // Until now this was a time on the old entry's clock; left in place, the next pass would
        // take it for a wait.
        next->delay_ = 0.0f;
        SetCurrent(track, next);
        entry = next;
    }
}

void AnimationState::QueueTimeline(const std::shared_ptr<TrackEntry>& entry, float from,
                                   float until) {
    // On an entry's first step its keys at time 0 are due as well.
    double after = entry->begun_ ? from : -1.0;
    entry->begun_ = true;
    double duration = entry->animationEnd();
    if (!entry->loop || duration <= 0.0) {
        QueueKeys(entry, after, std::min<double>(until, duration));
        // True on just the step that crosses the end. A duration of 0, looping or not, comes here
        // too, which avoids dividing by it, and completes on the first step.
        if (after < duration && duration <= until) Queue(Kind::Complete, entry);
        return;
    }
    // Loop by loop: the loop's keys (those at its very end included), then its complete.
    double first = after < 0.0 ? 0.0 : std::floor(after / duration);
    // With a duration of 0.8, a step from 0.7 to 1.7 visits loops 0, 1 and 2: the last 0.1 of the
    // first, the whole second, and the first 0.1 of the third, with completes at 0.8 and 1.6.
    for (double loop = first; loop * duration <= until && loop < first + kMaxLoopsPerUpdate;
         ++loop) {
        double start = loop * duration;
        // A step ending exactly on a loop boundary also visits the new loop with an upper limit of
        // 0. Its keys at 0 fire then, and the next step's lower limit leaves them out.
        QueueKeys(entry, after - start, std::min(until - start, duration));
        if (after < start + duration && start + duration <= until) Queue(Kind::Complete, entry);
    }
}

void AnimationState::QueueKeys(const std::shared_ptr<TrackEntry>& entry, double after,
                               double upTo) {
    // The range excludes `after` and includes `upTo`, so steps that meet at a key fire it once.
    // The queued pointer leads into the clip, which the pending entry keeps alive through its
    // data.
    for (const SkeletonEvent& key : entry->animation().events)
        if (key.time > after && key.time <= upTo) Queue(Kind::Event, entry, &key);
}

void AnimationState::Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry,
                           const SkeletonEvent* event) {
    pending_.push_back({kind, entry, event});
}

void AnimationState::Drain() {
    if (draining_) return;  // the outer drain raises what handlers cause
    draining_ = true;
    // A destructor does the reset so that a handler that throws cannot leave draining_ set, which
    // would silence every later event. Events not yet raised are dropped in that case.
    struct Done {
        AnimationState* state;
        ~Done() {
            state->pending_.clear();
            state->draining_ = false;
        }
    } done{this};
    // Handlers may append to pending_ while this runs: the size is read again each time, and each
    // item is copied because growing the vector would invalidate a reference into it.
    for (size_t i = 0; i < pending_.size(); ++i)
        Dispatch(Pending(pending_[i]));
}

void AnimationState::Dispatch(const Pending& pending) {
    TrackEntry& entry = *pending.entry;
    auto raise = [&entry](AnimationSignal<TrackEntry&>& own, AnimationSignal<TrackEntry&>& all) {
        own.Raise(entry);
        all.Raise(entry);
    };
    switch (pending.kind) {
        case Kind::Start:
            raise(entry.onStart, onStart);
            break;
        case Kind::End:
            raise(entry.onEnd, onEnd);
            break;
        case Kind::Complete:
            raise(entry.onComplete, onComplete);
            break;
        case Kind::Event:
            // QueueKeys sets the event pointer for this kind; the other kinds leave it null.
            entry.onEvent.Raise(entry, *pending.event);
            onEvent.Raise(entry, *pending.event);
            break;
    }
}

// Stepping and killing the live tweens (see TweenManager.h).
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/base/Debug.h"
#include "engine/scene/FrameLoop.h"
#include "engine/tween/TweenCore.h"

// Keeps the live tweens in one list and steps them in the order they were added. Add shares each
// tween between the list and the returned handle, and hooks Step into the frame loop when needed.
// Tweens that die stay in the list until Step sweeps it, so the queries and kills test alive()
// themselves. Callbacks can change the list while it is being walked, and the loops here are built
// around that. A second hook would step each tween twice per frame, hence the test of hookId_.
void TweenManager::Install() {
    if (hookId_ == 0) hookId_ = FrameLoop::AddHook(FrameLoop::Phase::Tweens, &TweenManager::Step);
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    Install();
    tweens_.push_back(tween);
    return Tween(std::move(tween));
}

void TweenManager::Step() {
    const size_t count = tweens_.size();
    // The count is fixed up front so tweens added by callbacks wait for the next step; the second
    // test covers a callback that calls Reset and empties the list.
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> tween = tweens_[i];  // keeps it while its callbacks run
        try {
            tween->Advance();
        } catch (const std::exception& e) {
            // A getter or setter that throws cannot be driven any further.
            Debug::LogError("exception while playing " + tween->Describe() + ": " + e.what());
            // Killed without completing, since a jump to the end would call the failing setter
            // again.
            tween->Kill(false);
        } catch (...) {
            Debug::LogError("exception while playing " + tween->Describe());
            tween->Kill(false);
        }
    }
    // Swept after the loop, so that indices do not shift while it runs.
    std::erase_if(tweens_, [](const auto& t) { return !t->alive(); });
}

template <class Match>
int TweenManager::KillWhere(const Match& match, bool complete) {
    // Collected before any kill: with `complete`, OnComplete may add tweens, and a growing tweens_
    // would invalidate the loop over it.
    std::vector<std::shared_ptr<TweenCore>> doomed;
    for (const auto& t : tweens_)
        if (t->alive() && match(*t)) doomed.push_back(t);
    for (const auto& t : doomed)
        t->Kill(complete);
    return static_cast<int>(doomed.size());
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    // Null would otherwise match the tweens that were made without a target.
    if (!target) return 0;
    return KillWhere([target](const TweenCore& t) { return t.IsTargeting(target); }, complete);
}

int TweenManager::KillById(const std::string& id, bool complete) {
    if (id.empty()) return 0;  // tweens without an id are not a group
    return KillWhere([&id](const TweenCore& t) { return t.id() == id; }, complete);
}

bool TweenManager::IsTweening(const Object* target) {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](const auto& t) { return t->alive() && t->IsTargeting(target); });
}

int TweenManager::ActiveCount() {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->alive(); }));
}

// hookId_ is kept, so the frame loop goes on calling Step and the next Add does not hook it twice.
void TweenManager::Reset() {
    tweens_.clear();
}

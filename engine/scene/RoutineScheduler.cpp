// Drives routines through their waits and runs delayed calls (frame step 7).
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/base/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/CallbackGuard.h"

// Keeps running routines and delayed calls in two static lists. Start runs a routine to its first
// wait through Advance; Tick and TickEndOfFrame later find the routines whose innermost wait is
// due, clear that wait and call Advance again. Stopping only sets a flag, and the sweep that
// closes ResumeWhere drops the state. This destructor then destroys the chain of nested frames,
// collected from the outside in and destroyed from the inside out, so a child goes before the
// parent awaiting it.
RoutineState::~RoutineState() {
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = top; h; h = h.promise().wait.kind == Routine::Wait::Kind::Child
                                             ? h.promise().wait.child
                                             : Routine::Handle{})
        chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        it->destroy();
}

Routine::Handle RoutineScheduler::Innermost(Routine::Handle top) {
    Routine::Handle h = top;
    // Frames above the deepest one are parked on a Child wait. If A awaits B and B awaits C, C is
    // the one to resume.
    while (h.promise().wait.kind == Routine::Wait::Kind::Child && h.promise().wait.child)
        h = h.promise().wait.child;
    return h;
}

bool RoutineScheduler::WaitIsOver(const Routine::Wait& wait) {
    using Kind = Routine::Wait::Kind;
    switch (wait.kind) {
        case Kind::None:
            return true;
        case Kind::Frame:
            return Time::frameCount() > wait.frame;
        // Left to TickEndOfFrame, which tests for this kind itself.
        case Kind::EndOfFrame:
            return false;
        case Kind::Seconds:
            // Both tests matter: Seconds{0} is due by time at once, yet still has to wait for a
            // later frame.
            return Time::time() >= wait.until && Time::frameCount() > wait.frame;
        case Kind::RealSeconds:
            return Time::realtimeSinceStartup() >= wait.until && Time::frameCount() > wait.frame;
        case Kind::Until:
            return Time::frameCount() > wait.frame && wait.condition();
        case Kind::Child:
            return false;
    }
    return false;
}

// Loops so that a parent goes on in the same call when its child ends, without losing a frame.
// Returns true only when the routine has parked on a new wait.
bool RoutineScheduler::Advance(RoutineState& state) {
    while (!state.finished) {
        Routine::Handle h = Innermost(state.top);
        auto& promise = h.promise();
        // An exception that escapes a nested routine ends the whole routine; it is not passed on
        // to the awaiting parent.
        if (promise.error) {
            std::exception_ptr error = promise.error;
            promise.error = nullptr;
            state.finished = true;
            GuardCallback(state.owner, "routine", [&] { std::rethrow_exception(error); });
            return false;
        }
        if (h.done()) {
            // The outermost frame is left for ~RoutineState to destroy.
            if (h == state.top) {
                state.finished = true;
                return false;
            }
            // Read before destroy(), because the promise lives inside the frame.
            Routine::Handle parent = promise.parent;
            h.destroy();
            // Unparks the parent and also drops its handle to the destroyed child, which Innermost
            // would otherwise follow.
            parent.promise().wait = {};
            continue;
        }
        if (promise.wait.kind != Routine::Wait::Kind::None) return true;
        h.resume();
        // The body may have destroyed its own owner.
        if (!*state.ownerLife) return false;
    }
    return false;
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_shared<RoutineState>();
    state->top = h;
    state->owner = owner;
    state->ownerLife = owner->lifeToken();
    h.promise().state = state.get();
    // Listed before the first run, so a StopAll called from the body finds it.
    routines_.push_back(state);
    Advance(*state);
    return Coroutine(state);
}

void RoutineScheduler::Stop(const Coroutine& routine) {
    if (auto s = routine.state_.lock()) s->finished = true;
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    // Only flags the entries: erasing here could destroy a frame that is still executing or shift
    // the list under ResumeWhere.
    for (auto& s : routines_)
        if (s->owner == owner) s->finished = true;
}

void RoutineScheduler::Invoke(Behaviour* owner, std::function<void()> call, float seconds) {
    calls_.push_back({owner, owner->lifeToken(), Time::time() + seconds, std::move(call)});
}

void RoutineScheduler::CancelInvoke(const Behaviour* owner) {
    std::erase_if(calls_, [owner](const DelayedCall& c) { return c.owner == owner; });
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner) {
    return std::any_of(calls_.begin(), calls_.end(),
                       [owner](const DelayedCall& c) { return c.owner == owner; });
}

template <class Due>
void RoutineScheduler::ResumeWhere(const Due& due) {
    // Routines started meanwhile have already run to their first wait.
    const size_t count = routines_.size();
    // Indexes survive a reallocation when a body starts another routine; the second bound covers a
    // list that Reset has emptied.
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        // This copy keeps the state alive even if the list is cleared during Advance.
        auto state = routines_[i];
        if (state->finished || !*state->ownerLife) continue;
        Routine::Handle h = Innermost(state->top);
        if (!due(h.promise().wait)) continue;
        // Cleared first, since Advance returns at once on a wait other than None.
        h.promise().wait = {};
        Advance(*state);
    }
    std::erase_if(routines_, [](const auto& s) { return s->finished || !*s->ownerLife; });
}

void RoutineScheduler::TickEndOfFrame() {
    ResumeWhere([](const Routine::Wait& w) { return w.kind == Routine::Wait::Kind::EndOfFrame; });
}

void RoutineScheduler::Tick() {
    ResumeWhere(WaitIsOver);

    // Delayed calls that fall due; calls added meanwhile wait for a later frame.
    std::vector<DelayedCall> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (!*it->ownerLife) {
            it = calls_.erase(it);
        } else if (it->due <= Time::time()) {
            // Moved out before running, because a call may itself add or cancel entries in calls_.
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    // The owner is checked again, as an earlier call in this batch may have destroyed it.
    for (auto& c : due)
        if (*c.ownerLife) GuardCallback(c.owner, "Invoke", c.call);
}

void RoutineScheduler::Reset() {
    routines_.clear();
    calls_.clear();
}

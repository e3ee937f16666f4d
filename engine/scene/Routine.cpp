// The waits a routine can await, recorded on its promise for the scheduler.
#include "engine/scene/Routine.h"

#include "engine/base/Time.h"
#include "engine/scene/RoutineScheduler.h"

// Turns each kind of co_await into a Wait record on the promise and then suspends, handing control
// back to whoever resumed the frame. The scheduler later reads that record to decide when to go
// on. Each record also stores the current frame number, which keeps a timed or frame wait from
// ending in the frame it began.
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait{Wait::Kind::Frame, 0.0f, Time::frameCount(), {}, nullptr};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = Wait{Wait::Kind::EndOfFrame, 0.0f, Time::frameCount(), {}, nullptr};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wait = Wait{Wait::Kind::Seconds, Time::time() + s.seconds, Time::frameCount(), {}, nullptr};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
    wait = Wait{Wait::Kind::RealSeconds,
                Time::realtimeSinceStartup() + s.seconds,
                Time::frameCount(),
                {},
                nullptr};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
    wait = Wait{Wait::Kind::Until, 0.0f, Time::frameCount(), std::move(u.condition), nullptr};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    // Takes the frame out of the awaited Routine, whose destructor would otherwise destroy it a
    // second time after the scheduler has done so.
    Handle h = child.Release();
    wait = Wait{Wait::Kind::Child, 0.0f, Time::frameCount(), {}, h};
    if (h) h.promise().parent = Handle::from_promise(*this);
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Coroutine::running() const {
    // The state can outlive the routine's end until the scheduler's next sweep, so the flag is
    // tested too.
    auto s = state_.lock();
    return s && !s->finished;
}

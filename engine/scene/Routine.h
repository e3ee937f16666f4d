// Routine: a timed routine written as a C++20 coroutine. A behaviour starts it with
// StartCoroutine, which runs the body at once up to its first wait. Waits:
//   co_await NextFrame{};            resumes in the next frame
//   co_await EndOfFrame{};           resumes after all frame updates of this frame
//   co_await Seconds{n};             first frame with at least n seconds of game time passed
//   co_await RealSeconds{n};         the same in unscaled real time
//   co_await Until{[]{ return ...; }};  tested from the frame after the wait began
//   co_await SomeRoutine();          runs a nested routine to its end
// A routine belongs to its behaviour and is dropped when the behaviour's object is
// destroyed or deactivated, or by StopCoroutine / StopAllCoroutines.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

class RoutineState;

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};
struct Until {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the routine waits for before it is resumed.
    struct Wait {
        enum class Kind {
            None,
            Frame,
            EndOfFrame,
            Seconds,
            RealSeconds,
            Until,
            Child
        } kind = Kind::None;
        float until = 0.0f;  // time (scaled or real) at which a timed wait ends
        int frame = 0;       // frame in which the wait began
        std::function<bool()> condition;
        Handle child;
    };

    struct promise_type {
        Wait wait;
        Handle parent;  // the routine awaiting this one, if nested
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(Seconds s);
        std::suspend_always await_transform(RealSeconds s);
        std::suspend_always await_transform(Until u);
        std::suspend_always await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_ = nullptr;
};

// Identifies a running routine for StopCoroutine; empty once it has ended.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool running() const;

private:
    friend class RoutineScheduler;
    std::weak_ptr<RoutineState> state_;
};

// RoutineScheduler: owns every running routine and every delayed call, and resumes them
// when their waits end (frame step 7). Entries are owned by a behaviour through its life
// token: when the owner is gone they are dropped without running.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Routine.h"

class Behaviour;

class RoutineState {
public:
    ~RoutineState();
    Routine::Handle top;  // the outermost coroutine frame
    Behaviour* owner = nullptr;
    std::shared_ptr<bool> ownerLife;
    bool finished = false;
};

class RoutineScheduler {
public:
    static Coroutine Start(Behaviour* owner, Routine routine);
    static void Stop(const Coroutine& routine);
    static void StopAll(const Behaviour* owner);

    static void Invoke(Behaviour* owner, std::function<void()> call, float seconds);
    static void CancelInvoke(const Behaviour* owner);
    static bool IsInvoking(const Behaviour* owner);

    // Resumes due routines and runs due delayed calls (frame step 7).
    static void Tick();
    // Resumes routines waiting for the end of the frame (frame step 10).
    static void TickEndOfFrame();
    static void Reset();

private:
    struct DelayedCall {
        Behaviour* owner;
        std::shared_ptr<bool> ownerLife;
        float due;
        std::function<void()> call;
    };

    // Resumes the innermost waiting frame of `state`; returns false when the routine ended.
    static bool Advance(RoutineState& state);
    static Routine::Handle Innermost(Routine::Handle top);
    static bool WaitIsOver(const Routine::Wait& wait);
    // Resumes every routine whose innermost wait passes `due`, then drops ended ones.
    template <class Due>
    static void ResumeWhere(const Due& due);

    static inline std::vector<std::shared_ptr<RoutineState>> routines_;
    static inline std::vector<DelayedCall> calls_;
};

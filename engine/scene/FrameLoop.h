// FrameLoop: one frame of the game (Game Loop pattern), always in this order:
//   1. advance time (headless runs use a fixed 1/60 s);
//   2. poll input into this frame's state                      [Phase::Input]
//   3. Start of every enabled behaviour that has not started;
//   4. fixed steps of 0.02 s as the accumulated time allows: FixedUpdate, then the
//      physics step and its contact callbacks                  [Phase::Physics]
//   5. UI event system: pointer down, up, click                [Phase::UIEvents]
//   6. Update;
//   7. due routines and delayed calls; the main-thread queue;
//   8. tweens                                                  [Phase::Tweens]
//   9. LateUpdate;
//  10. end-of-frame work: routines awaiting EndOfFrame         [Phase::EndOfFrame]
//  11. pending destroys, then scene loads;
//  12. draw                                                    [Phase::Draw]
// Engine modules plug into the bracketed steps with AddHook, so the scene layer does not
// depend on them. An exception escaping a callback is logged and the frame goes on.
#pragma once

#include <functional>
#include <vector>

class Behaviour;

class FrameLoop {
public:
    enum class Phase { Input, Physics, UIEvents, Tweens, EndOfFrame, Draw, Count };

    static int AddHook(Phase phase, std::function<void()> hook);
    static void RemoveHook(int id);

    // Runs one frame that lasted `unscaledSeconds` (real time `realSeconds`).
    static void RunFrame(float unscaledSeconds, float realSeconds);
    static void RunFrame(float seconds) { RunFrame(seconds, seconds); }

    // Raises OnApplicationPause on every awake behaviour.
    static void BroadcastPause(bool paused);

    // Ends every scene, routine and pending request, and resets the clock: a fresh world.
    static void Reset();

private:
    struct Hook {
        int id;
        Phase phase;
        std::function<void()> run;
    };
    static void RunHooks(Phase phase);
    static std::vector<Behaviour*> ActiveBehaviours();
    template <class Call>
    static void ForEachActive(const std::vector<Behaviour*>& list, const char* name, Call call);
    static void RunStarts();
    static void RunFixedSteps();

    static inline std::vector<Hook> hooks_;
    static inline int nextHookId_ = 1;
    static inline float fixedAccumulator_ = 0.0f;
};

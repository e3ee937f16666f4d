// TweenManager: owns every live tween and advances each once per frame at frame step 8
// (FrameLoop::Phase::Tweens), after Update and the routines, before LateUpdate. A tween made
// before that step advances in the same frame; one made during it (from a tween callback)
// first advances in the next frame. Callbacks may create and kill tweens, their own included.
// Tests that reset the world call Reset() too, so no tween leaks from one test to the next.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

class Object;
class TweenCore;

class TweenManager {
public:
    // Plugs the step into the frame loop; done on the first tween, harmless to repeat.
    static void Install();
    // Takes ownership of a new tween and returns its handle.
    static Tween Add(std::shared_ptr<TweenCore> tween);
    // Advances every live tween by this frame's time (frame step 8).
    static void Step();

    // Kills every tween bound to `target` (with `complete`, each jumps to its end first);
    // returns how many were killed. Tweens started meanwhile by their callbacks live on.
    static int KillTweensOf(const Object* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();

    // Drops every tween without callbacks (a fresh world).
    static void Reset();

private:
    template <class Match>
    static int KillWhere(const Match& match, bool complete);

    static inline std::vector<std::shared_ptr<TweenCore>> tweens_;
    static inline int hookId_ = 0;
};

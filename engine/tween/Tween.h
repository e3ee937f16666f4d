// Tween: the handle game code keeps to a running tween. Options chain, as in
//     Tweens::DOMove(transform, target, 2.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
// A handle outlives its tween safely: once the tween has ended, been killed or lost its
// target, every call does nothing and IsActive() reads false. An empty handle (default, or
// from a shortcut given bad input) behaves the same.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

class Tween {
public:
    using Callback = TweenCore::Callback;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    // Seconds to wait before starting; the start value is read when the wait ends.
    Tween& SetDelay(float seconds);
    // OutQuad unless set.
    Tween& SetEase(Ease ease);
    // `loops` cycles (-1: endless); Yoyo plays every other cycle backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // With true the tween runs on unscaled time, so a time scale of 0 does not stop it.
    Tween& SetUpdate(bool ignoreTimeScale);
    // The end value is an offset from the start value (waypoints too, for paths).
    Tween& SetRelative(bool relative = true);
    Tween& SetId(std::string id);
    // Plays from the given end value back to the current one; the target jumps there now.
    Tween& From();

    Tween& OnStart(Callback fn);
    Tween& OnUpdate(Callback fn);
    // After each finished cycle, the last one included.
    Tween& OnStepComplete(Callback fn);
    Tween& OnComplete(Callback fn);
    // Path tweens only: the index of each waypoint reached (0 is the start position).
    Tween& OnWaypointChange(std::function<void(int)> fn);

    // Stops the tween; with `complete` it first jumps to the end and fires OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end value and fires OnComplete (an endless tween goes on).
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;

private:
    // The live tween, or null when there is nothing left to steer.
    TweenCore* Live() const;
    template <class Apply>
    Tween& Set(Apply apply);

    std::shared_ptr<TweenCore> core_;
};

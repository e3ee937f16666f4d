// TweenCore: the shared timing of every tween — delay, duration, ease, loops, time scale,
// pause — and its callbacks. It turns time into eased progress and leaves what moves to the
// kinds of tween (ValueTween, PathTween). A tween is bound to a target Object through its life
// token: once the target is destroyed the tween dies without a callback; an inactive target
// does not stop it. TweenManager owns the live tweens; Tween is the handle game code holds.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"

class Object;

enum class LoopType {
    Restart,  // every cycle starts again from the start value
    Yoyo,     // every other cycle plays backwards, back to the start value
};

class TweenCore {
public:
    using Callback = std::function<void()>;

    // `target` may be null: such a tween lives until it ends or is killed.
    TweenCore(const Object* target, float duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Options; the ones that shape the start only count before the tween starts.
    void SetDelay(float seconds);
    void SetEase(Ease ease) { ease_ = ease; }
    void SetLoops(int loops, LoopType type);
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetRelative(bool relative);
    void SetId(std::string id) { id_ = std::move(id); }
    // Jumps to the given end value now and tweens back to the value it had.
    void From();
    void SetOnStart(Callback fn) { onStart_ = std::move(fn); }
    void SetOnUpdate(Callback fn) { onUpdate_ = std::move(fn); }
    void SetOnStepComplete(Callback fn) { onStepComplete_ = std::move(fn); }
    void SetOnComplete(Callback fn) { onComplete_ = std::move(fn); }

    // Advances by this frame's time (scaled or unscaled as set); called by TweenManager.
    void Advance();
    // Jumps to the final value and fires OnComplete. An infinite tween has no end: it goes on.
    void Complete();
    // Ends the tween; with `complete` it first jumps to the end as Complete does.
    void Kill(bool complete);
    void SetPaused(bool paused) { paused_ = paused; }

    bool alive() const;
    bool paused() const { return paused_; }
    bool IsTargeting(const Object* target) const { return target_ == target; }
    const std::string& id() const { return id_; }
    // Seconds of one cycle, or of every cycle (infinite for endless loops).
    float Duration(bool includeLoops) const;
    // Seconds played since the delay ended, in all cycles or in the current one.
    float Elapsed(bool includeLoops) const;
    // "tween 'id' on 'Target'", for error lines.
    std::string Describe() const;

protected:
    // Reads the start value from the target (and resolves SetRelative against it).
    virtual void CaptureStart() = 0;
    // Sets the target to the value at eased progress (0 start, 1 end; may overshoot).
    virtual void ApplyProgress(float eased) = 0;
    // From(): swaps start and end, setting the target to the start now.
    virtual void ReverseFromCurrent();
    // Runs a user callback; one that throws is logged and the tween goes on.
    void Fire(const Callback& fn, const char* what);
    // Logs an error and returns false when the tween has already started.
    bool CheckNotStarted(const char* option) const;
    bool relative() const { return relative_; }
    bool dead() const { return dead_; }

private:
    void Start();
    void PlayFor(double seconds);
    int CyclesPassed() const;
    bool IsBackward(int cycle) const { return loopType_ == LoopType::Yoyo && cycle % 2 == 1; }
    // Linear progress inside cycle `cycle` at `local` seconds into it, with yoyo applied.
    float CycleProgress(int cycle, double local) const;
    void ApplyLinear(float linear);
    void ApplyFinal();
    void Finish();
    bool infinite() const { return loops_ < 0; }

    const Object* target_;
    std::shared_ptr<bool> targetLife_;
    float duration_;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool relative_ = false;
    bool paused_ = false;
    std::string id_;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_;

    double delayLeft_ = 0.0;
    double played_ = 0.0;  // seconds since the delay ended (double: long loops stay exact)
    int cyclesDone_ = 0;
    bool started_ = false;
    bool dead_ = false;
};

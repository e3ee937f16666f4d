// Turning frame time into eased progress, cycles and callbacks (see TweenCore.h).
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/scene/Object.h"

namespace {
// Frame times are floats: sixty frames of 1/60 s may sum to a hair under one second.
constexpr double kTimeSlack = 1e-5;

// NaN and infinity fail here as well as negative numbers; either would spoil the sums of played
// time.
bool IsValidSeconds(float seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f;
}
}  // namespace

// The life token is taken here, while the target exists. Later target_ is only compared, or read
// for its name while the token is still true. A bad duration becomes 0, so the tween still runs
// and ends instead of being refused.
TweenCore::TweenCore(const Object* target, float duration)
    : target_(target), targetLife_(target ? target->lifeToken() : nullptr), duration_(duration) {
    if (IsValidSeconds(duration)) return;
    Debug::LogError(Describe() + ": duration must be a number of seconds >= 0, got " +
                    std::to_string(duration));
    duration_ = 0.0f;
}

void TweenCore::SetDelay(float seconds) {
    if (!CheckNotStarted("SetDelay")) return;
    if (!IsValidSeconds(seconds)) {
        Debug::LogError(Describe() + ": delay must be a number of seconds >= 0, got " +
                        std::to_string(seconds));
        seconds = 0.0f;
    }
    delayLeft_ = seconds;
}

// Leaves loops_ at -1 or at 1 and above: 0 becomes 1, and -5 is logged and becomes 1. ApplyFinal
// and Elapsed rely on this when they use loops_ - 1 as the last cycle.
void TweenCore::SetLoops(int loops, LoopType type) {
    if (loops < -1) {
        Debug::LogError(Describe() + ": loops must be -1 (endless) or a count, got " +
                        std::to_string(loops));
        loops = 1;
    }
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
}

void TweenCore::SetRelative(bool relative) {
    if (CheckNotStarted("SetRelative")) relative_ = relative;
}

void TweenCore::From() {
    if (CheckNotStarted("From")) ReverseFromCurrent();
}

// The fallback for kinds of tween that cannot swap their ends: nothing changes and the tween plays
// forward.
void TweenCore::ReverseFromCurrent() {
    Debug::LogError(Describe() + " cannot be played From its end");
}

// A null token means the tween has no target, so only dead_ can end it.
bool TweenCore::alive() const {
    return !dead_ && (!targetLife_ || *targetLife_);
}

void TweenCore::Advance() {
    if (!alive()) {
        dead_ = true;  // the target went: no callback
        return;
    }
    // Checked before the delay, so a pause freezes the waiting time too.
    if (paused_) return;
    double seconds = unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (delayLeft_ > 0.0) {
        delayLeft_ -= seconds;
        if (delayLeft_ > kTimeSlack) return;
        // With 0.02 s of delay left and a frame of 0.05 s, 0.03 s is played at once. If a hair of
        // delay remains within the slack, the max keeps the time from going negative.
        seconds = std::max(0.0, -delayLeft_);  // the rest of the frame already plays
        delayLeft_ = 0.0;
    }
    if (!started_) Start();
    if (!dead_) PlayFor(seconds);
}

// started_ is set first so that Complete() called from OnStart does not start the tween again, and
// the start value is read before OnStart so that such a call has both ends to work with.
void TweenCore::Start() {
    started_ = true;
    CaptureStart();
    Fire(onStart_, "OnStart");
}

// Sets the value first, then fires OnUpdate, one OnStepComplete per cycle passed, and OnComplete.
// A long frame may pass several cycles: at 1 s per cycle, going from 0.9 to 3.2 s shows progress
// 0.2 of cycle 3 and fires three step callbacks. dead_ is tested between the steps because any
// callback may kill the tween.
void TweenCore::PlayFor(double seconds) {
    played_ += seconds;
    const int cycles = CyclesPassed();
    const bool finished = !infinite() && cycles >= loops_;
    if (finished)
        ApplyFinal();
    else
        ApplyLinear(CycleProgress(cycles, played_ - cycles * static_cast<double>(duration_)));
    if (dead_) return;
    Fire(onUpdate_, "OnUpdate");
    while (cyclesDone_ < cycles && !dead_) {
        ++cyclesDone_;
        Fire(onStepComplete_, "OnStepComplete");
    }
    if (finished && !dead_) Finish();
}

int TweenCore::CyclesPassed() const {
    // A zero-length cycle ends in the frame it starts; endless ones then run one per frame.
    if (duration_ <= 0.0f) return infinite() ? cyclesDone_ + 1 : loops_;
    // With a duration of 1 s, 0.999995 s played already counts as one cycle thanks to the slack.
    // The local time is then slightly negative, which CycleProgress clamps to 0.
    const int cycles = static_cast<int>(std::floor((played_ + kTimeSlack) / duration_));
    return infinite() ? cycles : std::min(cycles, loops_);
}

float TweenCore::CycleProgress(int cycle, double local) const {
    const float linear =
        duration_ <= 0.0f ? 1.0f : Mathf::Clamp01(static_cast<float>(local / duration_));
    return IsBackward(cycle) ? 1.0f - linear : linear;
}

void TweenCore::ApplyLinear(float linear) {
    // The ends are exact so a finished tween leaves the target exactly on its value.
    const bool atEnd = linear == 0.0f || linear == 1.0f;
    ApplyProgress(atEnd ? linear : Easing::Evaluate(ease_, linear));
}

// The last cycle decides the resting place: a Yoyo tween of 2 loops ends on the start value, one
// of 3 loops on the end value.
void TweenCore::ApplyFinal() {
    ApplyProgress(IsBackward(loops_ - 1) ? 0.0f : 1.0f);
}

void TweenCore::Finish() {
    dead_ = true;  // first, so OnComplete may start new tweens on the target freely
    Fire(onComplete_, "OnComplete");
}

// Works on a paused or delayed tween as well. One that has not started is started first, so the
// start value is read and OnStart fires; OnUpdate and OnStepComplete are not fired for the skipped
// part.
void TweenCore::Complete() {
    if (!alive()) {
        dead_ = true;
        return;
    }
    if (infinite()) return;
    if (!started_) Start();
    if (dead_) return;
    delayLeft_ = 0.0;
    played_ = Duration(true);
    cyclesDone_ = loops_;
    ApplyFinal();
    if (!dead_) Finish();
}

void TweenCore::Kill(bool complete) {
    if (complete) Complete();
    dead_ = true;
}

float TweenCore::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    return infinite() ? Mathf::Infinity : duration_ * loops_;
}

float TweenCore::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(std::min<double>(played_, Duration(true)));
    // Capped at the last cycle so a finished tween reads a full cycle, not 0: with 3 loops of 2 s
    // and 6 s played, cycle 2 gives 2 s.
    const int cycle = infinite() ? CyclesPassed() : std::min(CyclesPassed(), loops_ - 1);
    const double local = played_ - cycle * static_cast<double>(duration_);
    return static_cast<float>(std::clamp<double>(local, 0.0, duration_));
}

// Exceptions from user callbacks stop here. Those from a getter or setter are not caught here;
// during a frame they reach TweenManager::Step, which kills the tween.
void TweenCore::Fire(const Callback& fn, const char* what) {
    if (!fn) return;
    Callback call = fn;  // the callback may replace itself on this tween while it runs
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("exception in ") + what + " of " + Describe() + ": " +
                        e.what());
    } catch (...) {
        Debug::LogError(std::string("exception in ") + what + " of " + Describe());
    }
}

bool TweenCore::CheckNotStarted(const char* option) const {
    if (!started_) return true;
    Debug::LogError(Describe() + ": " + option + " must be set before the tween starts");
    return false;
}

std::string TweenCore::Describe() const {
    std::string text = "tween";
    if (!id_.empty()) text += " '" + id_ + "'";
    if (target_ && (!targetLife_ || *targetLife_)) text += " on '" + target_->name() + "'";
    return text;
}

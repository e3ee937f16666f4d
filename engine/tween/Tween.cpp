// Forwarding handle calls to the live tween (see Tween.h).
#include "engine/tween/Tween.h"

#include "engine/base/Debug.h"
#include "engine/tween/PathTween.h"

// Passes each handle call on to the shared TweenCore. Options go through Set and return the handle
// for chaining, while Kill, Complete, Pause and Play call the core directly; both routes ask Live
// first, so calls on an empty handle or an ended tween drop out there. The handle shares ownership
// of the core, so the core's final state can still be read after TweenManager has let it go.
TweenCore* Tween::Live() const {
    return core_ && core_->alive() ? core_.get() : nullptr;
}

// The lambda runs before Set returns, which is why the setters below may capture their argument by
// reference and move from it. When no tween is live the argument is just dropped.
template <class Apply>
Tween& Tween::Set(Apply apply) {
    if (TweenCore* core = Live()) apply(*core);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    return Set([=](TweenCore& c) { c.SetDelay(seconds); });
}
Tween& Tween::SetEase(Ease ease) {
    return Set([=](TweenCore& c) { c.SetEase(ease); });
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    return Set([=](TweenCore& c) { c.SetLoops(loops, type); });
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    return Set([=](TweenCore& c) { c.SetUnscaled(ignoreTimeScale); });
}
Tween& Tween::SetRelative(bool relative) {
    return Set([=](TweenCore& c) { c.SetRelative(relative); });
}
Tween& Tween::SetId(std::string id) {
    return Set([&](TweenCore& c) { c.SetId(std::move(id)); });
}
Tween& Tween::From() {
    return Set([](TweenCore& c) { c.From(); });
}
Tween& Tween::OnStart(Callback fn) {
    return Set([&](TweenCore& c) { c.SetOnStart(std::move(fn)); });
}
Tween& Tween::OnUpdate(Callback fn) {
    return Set([&](TweenCore& c) { c.SetOnUpdate(std::move(fn)); });
}
Tween& Tween::OnStepComplete(Callback fn) {
    return Set([&](TweenCore& c) { c.SetOnStepComplete(std::move(fn)); });
}
Tween& Tween::OnComplete(Callback fn) {
    return Set([&](TweenCore& c) { c.SetOnComplete(std::move(fn)); });
}

// The cast is tried only on a live tween, so an ended or empty handle logs nothing here. On
// another kind of tween the error is logged and the chain goes on.
Tween& Tween::OnWaypointChange(std::function<void(int)> fn) {
    return Set([&](TweenCore& c) {
        if (auto* path = dynamic_cast<PathTween*>(&c))
            path->SetOnWaypointChange(std::move(fn));
        else
            Debug::LogError("OnWaypointChange needs a path tween");
    });
}

void Tween::Kill(bool complete) {
    if (TweenCore* core = Live()) core->Kill(complete);
}
void Tween::Complete() {
    if (TweenCore* core = Live()) core->Complete();
}
void Tween::Pause() {
    if (TweenCore* core = Live()) core->SetPaused(true);
}
void Tween::Play() {
    if (TweenCore* core = Live()) core->SetPaused(false);
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}
// A tween still waiting out its delay counts as playing, since only the end of the tween and the
// pause flag are looked at.
bool Tween::IsPlaying() const {
    return Live() && !core_->paused();
}
// Duration and Elapsed bypass Live on purpose of the result: a finished tween still gives its
// figures, and only an empty handle gives 0.
float Tween::Duration(bool includeLoops) const {
    return core_ ? core_->Duration(includeLoops) : 0.0f;
}
float Tween::Elapsed(bool includeLoops) const {
    return core_ ? core_->Elapsed(includeLoops) : 0.0f;
}

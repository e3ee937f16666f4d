// TweenAction: stepping, value shaping and removal.
#include "game/toolkit/TweenAction.h"

#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Start delivers range.x, each Update adds a step and delivers the shaped value, and the step that
// reaches `duration` delivers range.y itself, runs onFinish and destroys the component. OnDestroy
// runs onRemoved, so that callback also covers a tween removed before its end.
LOODASH_REGISTER_COMPONENT(TweenAction);

TweenAction* TweenAction::addTweenAction(GameObject* object, std::function<void(float)> action,
                                         Vector2 range, float duration, Curve curve) {
    if (!object) {
        Debug::LogError("TweenAction.addTweenAction: the object is missing");
        return nullptr;
    }
    auto* tween = object->AddComponent<TweenAction>();
    tween->action = std::move(action);
    tween->range = range;
    tween->duration = duration;
    tween->curve = std::move(curve);
    return tween;
}

TweenAction* TweenAction::ignoreTimeScale(bool ignore) {
    _ignoreTimeScale = ignore;
    return this;
}

void TweenAction::Visit(FieldVisitor& v) {
    v.state("duration", duration);
    v.state("range", range);
    v.state("_ignoreTimeScale", _ignoreTimeScale);
    v("currentTime", currentTime);
    v("clampDeltaTime", clampDeltaTime);
}

void TweenAction::Start() {
    if (onStart) onStart();
    Deliver(range.x);
}

bool TweenAction::TakeStep(float& step) const {
    step = _ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (clampDeltaTime > 0.0f) {
        // With a cap set, a negative step is dropped; without one it would run the tween
        // backwards.
        if (step < 0.0f) return false;
        // With a cap of 0.05, a 0.3 s hitch advances the tween by 0.05 s only.
        step = std::min(step, clampDeltaTime);
    }
    // A zero step, as when game time is stopped, skips the action for that frame.
    return step != 0.0f;
}

void TweenAction::Update() {
    float step = 0.0f;
    if (finished_ || !TakeStep(step)) return;
    currentTime += step;
    if (currentTime >= duration) {
        // Set before the callbacks, so an Update that still comes before the removal delivers
        // nothing more.
        finished_ = true;
        Deliver(range.y);
        if (onFinish) onFinish();
        Object::Destroy(this);
        return;
    }
    Deliver(ValueAt(currentTime / duration));
}

float TweenAction::ValueAt(float t) const {
    // For a range of 10 to 20, a curve result of 1.1 gives 21.
    if (curve) return range.x + (range.y - range.x) * curve(t);
    return range.x + Mathf::Clamp01(t) * (range.y - range.x);
}

void TweenAction::Deliver(float value) const {
    if (action) action(value);
}

void TweenAction::OnDestroy() {
    if (onRemoved) onRemoved();
}

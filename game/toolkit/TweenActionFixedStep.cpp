// TweenActionFixedStep: stepping at the physics rate and removal.
#include "game/toolkit/TweenActionFixedStep.h"

#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Start delivers range.x, then each FixedUpdate adds the fixed step and delivers the linear value
// between the two ends. The step that reaches `duration` delivers range.y itself and destroys the
// component.
LOODASH_REGISTER_COMPONENT(TweenActionFixedStep);

TweenActionFixedStep* TweenActionFixedStep::addTweenAction(GameObject* object,
                                                           std::function<void(float)> action,
                                                           Vector2 range, float duration) {
    if (!object) {
        Debug::LogError("TweenActionFixedStep.addTweenAction: the object is missing");
        return nullptr;
    }
    // Start reads `range` and `action`, so it must not run before these assignments are done.
    auto* tween = object->AddComponent<TweenActionFixedStep>();
    tween->action = std::move(action);
    tween->range = range;
    tween->duration = duration;
    return tween;
}

void TweenActionFixedStep::Visit(FieldVisitor& v) {
    v.state("duration", duration);
    v.state("range", range);
    v("currentTime", currentTime);
}

void TweenActionFixedStep::Start() {
    Deliver(range.x);
}

void TweenActionFixedStep::FixedUpdate() {
    if (finished_) return;
    currentTime += Time::fixedDeltaTime();
    // With a 0.02 s step, a duration of 0.05 and a range of 0 to 1, the action gets 0, 0.4, 0.8
    // and then 1, at 0.06 s.
    if (currentTime >= duration) {
        // Blocks any further step that comes before the removal takes effect.
        finished_ = true;
        Deliver(range.y);
        Object::Destroy(this);
        return;
    }
    Deliver(range.x + Mathf::Clamp01(currentTime / duration) * (range.y - range.x));
}

void TweenActionFixedStep::Deliver(float value) const {
    if (action) action(value);
}

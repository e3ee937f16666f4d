// TweenActionFixedStep: the fixed-step twin of TweenAction — feeds range.x .. range.y over
// `duration` into an action at every physics step, then removes itself. No curve, no time
// options: the step is always the fixed 0.02 s.
#pragma once

#include <functional>

#include "engine/base/Vector2.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

class GameObject;

class TweenActionFixedStep : public Behaviour {
    LOODASH_COMPONENT("TweenActionFixedStep")

public:
    // Adds one to `object`; null (reported) without an object.
    static TweenActionFixedStep* addTweenAction(GameObject* object,
                                                std::function<void(float)> action, Vector2 range,
                                                float duration);

    void Visit(FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;

    float duration = 0.0f;
    Vector2 range;
    float currentTime = 0.0f;
    std::function<void(float)> action;

private:
    void Deliver(float value) const;

    bool finished_ = false;
};

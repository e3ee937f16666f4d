// TweenAction: feeds a number running from range.x to range.y over `duration` seconds into
// an action, once per frame, then removes itself (its object stays). An optional curve
// shapes the run and is not clamped, so an overshooting curve overshoots the range. Time is
// the frame time, or real time with ignoreTimeScale; `clampDeltaTime` > 0 caps each step.
#pragma once

#include <functional>

#include "engine/base/Vector2.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

class GameObject;

class TweenAction : public Behaviour {
    LOODASH_COMPONENT("TweenAction")

public:
    using Curve = std::function<float(float)>;

    // Adds a TweenAction to `object`; the first value reaches `action` when it first becomes
    // active. Null (reported) without an object.
    static TweenAction* addTweenAction(GameObject* object, std::function<void(float)> action,
                                       Vector2 range, float duration, Curve curve = nullptr);
    // Returns this, for chaining.
    TweenAction* ignoreTimeScale(bool ignore);

    void Visit(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float duration = 0.0f;
    Vector2 range;
    Curve curve;
    float currentTime = 0.0f;
    std::function<void(float)> action;
    std::function<void()> onStart;
    std::function<void()> onFinish;
    std::function<void()> onRemoved;
    float clampDeltaTime = -1.0f;  // <= 0: no cap

private:
    void Deliver(float value) const;
    // The frame's step after the cap; false when the frame does nothing.
    bool TakeStep(float& step) const;
    float ValueAt(float t) const;

    bool _ignoreTimeScale = false;
    bool finished_ = false;
};

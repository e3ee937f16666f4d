// EndPoint: the goal of a rope level. Its hint graphic grows in while the rope's end lies on
// the goal during a drag and shrinks away when it leaves.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class Transform;

class EndPoint : public Behaviour {
    LOODASH_COMPONENT("EndPoint")

public:
    static constexpr float kHintSeconds = 0.25f;

    void Visit(FieldVisitor& v) override;
    void Start() override;

    void ShowHint();
    void HideHint();

    Ref<Transform> hintObj;
    bool showHint = false;

private:
    void TweenHint(float from, float to);
};

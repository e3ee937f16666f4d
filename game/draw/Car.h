// Car: a hazard that drives back and forth between where it starts and `targetPos` for as
// long as its level lives, 2 seconds each way, turning round at each end. It kills through
// its "Trap" collider, not through code.
#pragma once

#include "engine/base/Vector3.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

class Car : public Behaviour {
    LOODASH_COMPONENT("Car")

public:
    static constexpr float kLegSeconds = 2.0f;

    void Visit(FieldVisitor& v) override { v("targetPos", targetPos); }
    void Start() override;

private:
    void TurnRound();

    Vector3 targetPos;
};

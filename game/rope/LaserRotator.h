// RopeRescue::LaserRotator: turns its object about z for as long as the level lives, so a laser
// on the same object sweeps its beam. Each leg turns by `sweepDegrees` (counter-clockwise when
// positive) in `legSeconds` at a steady rate and the beam swings back and forth; with `spin`
// every leg starts again from the start angle, so a sweep of 360 turns without end.
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

namespace RopeRescue {

class LaserRotator : public Behaviour {
    LOODASH_COMPONENT("RopeRescue.LaserRotator")

public:
    void Visit(FieldVisitor& v) override;
    void Start() override;

    float sweepDegrees = 90.0f;
    float legSeconds = 2.0f;
    bool spin = false;

private:
    void TurnTo(float turned);

    float startDegrees_ = 0.0f;
    float turned_ = 0.0f;
};

}  // namespace RopeRescue

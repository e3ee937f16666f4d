// RopeRescue::LaserMover: carries its object from where it starts to `offset` away (in its
// parent's space) and back, at a steady speed, each way in `legSeconds`, for as long as the
// level lives; a laser on the same object drags its beam along.
#pragma once

#include "engine/base/Vector3.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

namespace RopeRescue {

class LaserMover : public Behaviour {
    LOODASH_COMPONENT("RopeRescue.LaserMover")

public:
    void Visit(FieldVisitor& v) override;
    void Start() override;

    Vector3 offset;
    float legSeconds = 2.0f;
};

}  // namespace RopeRescue

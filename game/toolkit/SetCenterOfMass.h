// SetCenterOfMass: when its object is created, moves the centre of mass of a 2D body (the
// object's own unless another is set) to a marker transform, then removes itself.
#pragma once

#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class SetCenterOfMass : public Behaviour {
    LOODASH_COMPONENT("SetCenterOfMass")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override;

    Ref<Rigidbody2D> body;
    Ref<Transform> centerOfMass;  // the marker
};

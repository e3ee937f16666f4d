// RopeRescue::Laser: a beam hazard of the rope mode. Every frame it casts a ray from its start
// point along the object's own z rotation; the beam stops at the nearest collider on its
// blocking layers, and a character it touches dies. A beam that hits nothing is drawn 15 units
// long.
#pragma once

#include <vector>

#include "engine/base/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class LineRenderer;

namespace RopeRescue {

class Laser : public Behaviour {
    LOODASH_COMPONENT("RopeRescue.Laser")

public:
    static constexpr float kFreeBeamLength = 15.0f;

    void Visit(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // Ends the beam on `hit` and kills a character it touches.
    virtual void HitActivation(const RaycastHit2D& hit);

    Ref<Transform> pointStart;
    Ref<LineRenderer> lineRenderer;
    LayerMask layerMaskBlockLaser;
    Ref<Transform> hitVfx;
    bool playSound = true;

private:
    static RaycastHit2D Nearest(const std::vector<RaycastHit2D>& hits, Vector3 origin);
};

}  // namespace RopeRescue

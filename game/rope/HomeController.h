// HomeController: the rope's home in a rope level. At the level's start it puts the rope's
// navigator on the exit point and lays the first unit of rope along the exit direction
// (mirrored when the level's character starts facing left); it also remembers whether the
// rope end is back in its admission circle.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class HomeAdmissionPoint;
class HomeExitPointController;
class RopeController;

class HomeController : public Behaviour {
    LOODASH_COMPONENT("HomeController")

public:
    void Visit(FieldVisitor& v) override;

    // Starts the level's rope at the exit point.
    void Init(bool isFirstHome);

    RopeController* connectedRope() const { return _connectedRope.get(); }
    // Logs "connected" or "AtHome" when the value changes.
    void setConnectedRope(RopeController* rope);

    Ref<HomeExitPointController> exitPoint;
    Ref<HomeAdmissionPoint> admissionPoint;
    bool isFirstHome = false;

private:
    Ref<RopeController> _connectedRope;
};

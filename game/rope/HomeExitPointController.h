// HomeExitPointController: where the rope leaves the home, with the direction of its first
// segment.
#pragma once

#include "game/rope/HomeChild.h"

class HomeExitPointController : public HomeChild {
    LOODASH_COMPONENT("HomeExitPointController")

public:
    void Visit(FieldVisitor& v) override;

    float initAngle = 0.0f;  // degrees, counter-clockwise from +x
};

// HomeAdmissionPoint: the circle of the home where a returning rope end is caught; a drag
// target inside it snaps to the point's centre.
#pragma once

#include "engine/base/Vector2.h"
#include "game/rope/HomeChild.h"

class HomeAdmissionPoint : public HomeChild {
    LOODASH_COMPONENT("HomeAdmissionPoint")

public:
    void Visit(FieldVisitor& v) override;

    // Whether `worldPosition` lies within `admissionRadius` of the point (x, y).
    bool isFit(Vector2 worldPosition);
    Vector2 Position();

    float admissionRadius = 0.5f;  // world units
};

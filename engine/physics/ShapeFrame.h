// ShapeFrame: where a transform chain puts local collider points in the world, as an affine
// map of the z = 0 plane (origin plus the images of the local x and y axes). It carries
// position, rotation, lossy and negative scale at once, and is computed once per re-sync so
// that building shapes needs no walk up the chain per corner.
#pragma once

#include "engine/base/Vector2.h"

class Transform;

struct ShapeFrame {
    Vector2 origin;
    Vector2 axisX;
    Vector2 axisY;

    static ShapeFrame Of(const Transform& transform);

    Vector2 Map(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // A circle's radius grows with the larger of the two axis scales.
    float radiusScale() const;
    bool finite() const;
};

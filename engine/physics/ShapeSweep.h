// ShapeSweep: exact casts of a ray or of a moving circle against one PhysicsShape. A circle
// cast is a ray against the shape grown by the radius: each polygon edge pushed out by the
// radius, plus a circle of that radius at each corner. Box2D's own shape cast is iterative
// and only approximate, and it misses casts that start overlapping; here those report a hit
// at distance 0.
#pragma once

#include "engine/base/Vector2.h"

class PhysicsShape;

class ShapeSweep {
public:
    struct Hit {
        float distance = 0.0f;
        Vector2 point;     // on the shape's surface
        Vector2 normal;    // out of the shape
        Vector2 centroid;  // the circle's centre at contact (the hit point for a ray)
    };

    // Casts a circle of `radius` (0: a ray) from `origin` along the unit `direction` (or
    // zero, which tests the start only) for at most `maxDistance`. A cast that starts inside
    // the shape, or with the circle already overlapping it, hits at distance 0 with the
    // normal pointing from the shape to the origin, or against the direction when the
    // origin is inside the shape.
    static bool Cast(const PhysicsShape& shape, Vector2 origin, Vector2 direction, float radius,
                     float maxDistance, Hit& hit);

private:
    static bool StartsOverlapping(const PhysicsShape& shape, Vector2 origin, Vector2 direction,
                                  float radius, Hit& hit);
    static bool CastAgainstPolygon(const PhysicsShape& shape, Vector2 origin, Vector2 direction,
                                   float radius, float maxDistance, Hit& hit);
    // A circle of `radius` against a disc of `discRadius` at `center`; best is lowered on a hit.
    static bool CastAgainstDisc(Vector2 center, float discRadius, Vector2 origin, Vector2 direction,
                                float radius, double& best, Hit& hit);
};

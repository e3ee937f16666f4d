// RopePoint: the rope's ordered points with their lengths along the rope, and lookup of a
// position at a given length. Plain data owned by RopeController; depends on Vector2 only.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Vector2.h"

class RopePoint {
public:
    struct Point {
        int index = 0;
        Vector2 position;
        bool isCollided = false;
        float segmentLength = 0.0f;
        float pointDistance = 0.0f;
    };

    // The point `d` along the rope; clamps to the first/last point outside the rope.
    Vector2 GetPostion(float d) const;

    float totalLength = 0.0f;
    // Owned points; pointers stay valid while the rope re-lays other points.
    std::vector<std::unique_ptr<Point>> points;

private:
    Vector2 Interpolate(const Point& from, const Point& to, float d) const;
    Vector2 FallBack(float d) const;
};

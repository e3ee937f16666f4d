// Line2: a small segment/line intersection utility of the rope module.
#pragma once

#include "engine/base/Vector2.h"

class Line2 {
public:
    Line2(Vector2 start, Vector2 end) : startPoint(start), endPoint(end) {}

    // Intersection of the two segments, or (NaN, NaN).
    Vector2 intersec(const Line2& line) const;
    // Intersection of the two infinite lines, refused (NaN, NaN) when its x falls in a region
    // of either line whose flag is false.
    static Vector2 intersec(const Line2& line1, bool line1OverStart, bool line1Center,
                            bool line1OverEnd, const Line2& line2, bool line2OverStart,
                            bool line2Center, bool line2OverEnd);
    static bool isOverStart(float param, float start, float end);
    static bool isOverEnd(float param, float start, float end);

    Vector2 startPoint;
    Vector2 endPoint;
};

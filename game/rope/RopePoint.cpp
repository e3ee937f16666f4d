// RopePoint: position lookup along the rope, searching from the nearer end.
#include "game/rope/RopePoint.h"

#include <algorithm>
#include <cmath>

// Turns a distance along the rope into a position by finding the segment whose running distances
// enclose it and blending its two ends. The lengths must be current, so RopeController refreshes
// them after a re-lay.
Vector2 RopePoint::GetPostion(float d) const {
    const int count = static_cast<int>(points.size());
    if (count < 2) return FallBack(d);
    if (d < totalLength * 0.5f) {
        for (int i = 0; i + 1 < count; ++i) {
            if (points[i + 1]->pointDistance >= d)
                return Interpolate(*points[i], *points[i + 1], d);
        }
    } else {
        for (int j = count - 2; j >= 0; --j) {
            if (points[j]->pointDistance <= d) return Interpolate(*points[j], *points[j + 1], d);
        }
    }
    return FallBack(d);
}

Vector2 RopePoint::Interpolate(const Point& from, const Point& to, float d) const {
    float t = (d - from.pointDistance) / to.segmentLength;
    // Two coinciding points make a segment of length zero, and 0 / 0 is NaN, which clamp would not
    // remove.
    if (std::isnan(t)) t = 0.0f;
    return Vector2::Lerp(from.position, to.position, std::clamp(t, 0.0f, 1.0f));
}

Vector2 RopePoint::FallBack(float d) const {
    if (points.empty()) return Vector2::zero();
    return d <= 0.0f ? points.front()->position : points.back()->position;
}

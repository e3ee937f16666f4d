// Stroke: straight and polyline strokes.
#include "tools/levels/Stroke.h"

#include <cmath>

namespace {
// Below this, two points are the same place.
constexpr float kSamePoint = 1e-4f;

// The points after `from` up to and including `to`, at most `spacing` apart.
void AppendSegment(std::vector<Vector2>& points, Vector2 from, Vector2 to, float spacing) {
    Vector2 delta = to - from;
    float length = delta.magnitude();
    if (length <= kSamePoint) return;
    int steps = static_cast<int>(std::ceil(length / spacing - kSamePoint));
    for (int i = 1; i < steps; ++i)
        points.push_back(from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
    points.push_back(to);
}
}  // namespace

Stroke Stroke::Straight(Vector2 from, Vector2 to, float spacing) {
    std::vector<Vector2> points{from};
    Vector2 delta = to - from;
    float length = delta.magnitude();
    if (length > kSamePoint) {
        Vector2 direction = delta / length;
        for (float along = spacing; along < length - kSamePoint; along += spacing)
            points.push_back(from + direction * along);
    }
    points.push_back(to);
    return Stroke(std::move(points));
}

Stroke Stroke::Along(const std::vector<Vector2>& corners, float spacing) {
    if (corners.empty()) return Stroke();
    std::vector<Vector2> points{corners.front()};
    for (size_t i = 1; i < corners.size(); ++i)
        AppendSegment(points, points.back(), corners[i], spacing);
    return Stroke(std::move(points));
}

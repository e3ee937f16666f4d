// Stroke: one movement of the finger in world coordinates — down at the first point, one
// frame at each later point, up at the last — as the level tool plays it. Built as a
// straight line or along a polyline with points at most `spacing` apart, corners kept.
#pragma once

#include <vector>

#include "engine/base/Vector2.h"

class Stroke {
public:
    // The spacing a player's finger reports at, and the one the tool plays at.
    static constexpr float kSpacing = 0.2f;

    Stroke() = default;
    explicit Stroke(std::vector<Vector2> points) : points_(std::move(points)) {}

    // From `from` every `spacing` units towards `to`, ending exactly on `to`.
    static Stroke Straight(Vector2 from, Vector2 to, float spacing = kSpacing);
    // Through every corner of `corners`, with points added so none is farther than `spacing`
    // from the last; repeated corners count once.
    static Stroke Along(const std::vector<Vector2>& corners, float spacing = kSpacing);

    const std::vector<Vector2>& points() const { return points_; }

private:
    std::vector<Vector2> points_;
};

// PolyFunc: whether a straight piece of rope is free of every obstacle mirror of the level.
#pragma once

#include <vector>

#include "engine/base/Vector2.h"
#include "game/rope/PolygonCollider2DMirror.h"

class PolyFunc {
public:
    // True when no mirror reports a crossing of segment A-B; stops at the first crossing.
    static bool isStraight(Vector2 posA, Vector2 posB,
                           const std::vector<PolygonCollider2DMirror>& colls);
    // Strip of half-width `lineWidth`: free when both border lines are free.
    static bool isStraight(Vector2 posA, Vector2 posB, float lineWidth,
                           const std::vector<PolygonCollider2DMirror>& colls);
};

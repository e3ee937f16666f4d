// PolygonCollider2DMirror: a world-space copy of one obstacle polygon with its bounding box,
// taken once per level so rope straightness tests need no physics query.
#pragma once

#include <vector>

#include "engine/base/Vector2.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Ref.h"

class PolygonCollider2DMirror {
public:
    PolygonCollider2DMirror(PolygonCollider2D* source, float boundRadius);

    // Re-reads the source's first outline into world space and refreshes the bounds.
    void UpdateValue();
    // Whether segment A-B properly crosses an edge of the polygon.
    bool isCross(Vector2 posA, Vector2 posB) const;
    // Proper crossing of segments a-b and c-d; touching ends or collinear overlap do not count.
    static bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d);

    std::vector<Vector2> points;
    Vector2 boundCenter;
    Vector2 boundHalfSize;
    Vector2 boundsMinBottom;
    Vector2 boundsMinTop;
    Vector2 boundsMaxBottom;
    Vector2 boundsMaxTop;
    Ref<PolygonCollider2D> coll;
    float boundRadius = 0.0f;

private:
    void SetBounds();
    bool isBoundsCross(Vector2 posA, Vector2 posB) const;
    bool isInBounds(Vector2 pos) const;
};

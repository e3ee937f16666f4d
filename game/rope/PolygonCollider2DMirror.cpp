// PolygonCollider2DMirror: world-space obstacle copy and the segment-crossing arithmetic,
// all in 32-bit floats so results match the rope's recorded behaviour exactly.
#include "game/rope/PolygonCollider2DMirror.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/scene/Transform.h"

// Copies a polygon's outline into world space at construction and answers crossing tests from that
// copy. UpdateValue replaces the points and always ends in SetBounds, so points and box stay in
// step. isCross rejects by the box first, then by its diagonals, and only then walks the edges
// with SegmentsCross. The copy does not follow the collider: after a move, UpdateValue must run
// again before the tests match it.
PolygonCollider2DMirror::PolygonCollider2DMirror(PolygonCollider2D* source, float radius)
    : coll(source), boundRadius(radius) {
    UpdateValue();
}

void PolygonCollider2DMirror::UpdateValue() {
    PolygonCollider2D* source = coll.get();
    points.clear();
    if (!source) {
        Debug::LogError("PolygonCollider2DMirror: the source polygon collider is missing");
    } else {
        for (const Vector2& local : source->points()) {
            Vector3 world = source->transform()->TransformPoint(Vector3(local.x, local.y, 0.0f));
            points.emplace_back(world.x, world.y);
        }
    }
    SetBounds();
}

void PolygonCollider2DMirror::SetBounds() {
    if (points.empty()) {
        // The corners keep their previous values: nothing reads them for an empty polygon.
        boundCenter = Vector2::zero();
        boundHalfSize = Vector2::zero();
        return;
    }
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vector2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    boundCenter = Vector2((minX + maxX) * 0.5f, (minY + maxY) * 0.5f);
    // Each side gains twice the radius: a width of 2 with radius 0.1 gives (2 + 0.4) * 0.5 = 1.2.
    // The corners below stay on the bare outline, and those are what the tests read.
    boundHalfSize = Vector2((maxX - minX + boundRadius * 4.0f) * 0.5f,
                            (maxY - minY + boundRadius * 4.0f) * 0.5f);
    boundsMinBottom = Vector2(minX, minY);
    boundsMaxBottom = Vector2(maxX, minY);
    boundsMinTop = Vector2(minX, maxY);
    boundsMaxTop = Vector2(maxX, maxY);
}

bool PolygonCollider2DMirror::isCross(Vector2 posA, Vector2 posB) const {
    // Exact early out: a segment whose own box misses the polygon's box meets no edge.
    if (std::max(posA.x, posB.x) < boundsMinBottom.x || std::min(posA.x, posB.x) > boundsMaxTop.x ||
        std::max(posA.y, posB.y) < boundsMinBottom.y || std::min(posA.y, posB.y) > boundsMaxTop.y) {
        return false;
    }
    // A segment through the box with both ends outside always cuts one of its diagonals.
    if (!isBoundsCross(posA, posB) && !isInBounds(posA) && !isInBounds(posB)) return false;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // The modulo joins the last point to the first, closing the outline. A segment wholly
        // inside the polygon meets no edge and so counts as not crossing.
        if (SegmentsCross(posA, posB, points[i], points[(i + 1) % n])) return true;
    }
    return false;
}

bool PolygonCollider2DMirror::isBoundsCross(Vector2 posA, Vector2 posB) const {
    return SegmentsCross(posA, posB, boundsMinBottom, boundsMaxTop) ||
           SegmentsCross(posA, posB, boundsMinTop, boundsMaxBottom);
}

bool PolygonCollider2DMirror::isInBounds(Vector2 pos) const {
    return pos.x >= boundsMinBottom.x && pos.x <= boundsMaxTop.x && pos.y >= boundsMinBottom.y &&
           pos.y <= boundsMaxTop.y;
}

// Solves for r along a-b and s along c-d, each running from 0 to 1. For (0, 0)-(2, 2) against (0,
// 2)-(2, 0) the denominator is -8 and both numerators are -4, so r = s = 0.5 and they cross.
bool PolygonCollider2DMirror::SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float denominator = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    // Zero means parallel lines or a segment of zero length, and must be caught before the
    // divisions.
    if (denominator == 0.0f) return false;
    const float sNumerator = (b.x - a.x) * (a.y - c.y) - (b.y - a.y) * (a.x - c.x);
    // Zero puts c on the line through a and b; rNumerator below is zero when a lies on the line
    // through c and d.
    if (sNumerator == 0.0f) return false;
    const float rNumerator = (a.y - c.y) * (d.x - c.x) - (a.x - c.x) * (d.y - c.y);
    if (rNumerator == 0.0f) return false;
    const float r = rNumerator / denominator;
    if (r <= 0.0f || r >= 1.0f) return false;
    const float s = sNumerator / denominator;
    return s > 0.0f && s < 1.0f;
}

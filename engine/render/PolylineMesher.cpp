// PolylineMesher: four vertices per point (fringe, edge, edge, fringe) and three quads per
// segment; caps are fans around the end points.
#include "engine/render/PolylineMesher.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/render/DrawList.h"

namespace {

constexpr float kFringePixels = 1.0f;
constexpr float kMinMiterCos = 0.5f;  // sharper joins are cut at twice the half width

Color Transparent(Color c) {
    c.a = 0.0f;
    return c;
}

// Keeps a point only when it lies more than 0.001 pixels from the last one kept (1e-6 is the
// squared distance). Closer points would leave a segment with no usable direction, and JoinNormal
// and the caps need one.
void DropRepeatedPoints(std::vector<PolylinePoint>& run, bool closed) {
    std::vector<PolylinePoint> kept;
    for (const PolylinePoint& p : run) {
        if (kept.empty() || (p.position - kept.back().position).sqrMagnitude() > 1e-6f) {
            kept.push_back(p);
        }
    }
    // A closed run may end on its own first point; the wrap from last to first already joins them,
    // so the copy goes.
    if (closed && kept.size() > 1 &&
        (kept.front().position - kept.back().position).sqrMagnitude() <= 1e-6f) {
        kept.pop_back();
    }
    run = std::move(kept);
}

Vector2 SegmentNormal(Vector2 from, Vector2 to) {
    return Vector2::Perpendicular((to - from).normalized());
}

// The offset direction at point i, already scaled for a mitred join.
Vector2 JoinNormal(const std::vector<PolylinePoint>& run, size_t i, bool closed) {
    size_t n = run.size();
    bool hasPrev = closed || i > 0;
    bool hasNext = closed || i + 1 < n;
    Vector2 before =
        hasPrev ? SegmentNormal(run[(i + n - 1) % n].position, run[i].position) : Vector2();
    Vector2 after = hasNext ? SegmentNormal(run[i].position, run[(i + 1) % n].position) : Vector2();
    if (!hasPrev) return after;
    if (!hasNext) return before;
    Vector2 bisector = (before + after).normalized();
    if (bisector.sqrMagnitude() == 0.0f) return after;  // a full turn back
    // The dot product is the cosine of half the turn, so dividing by it keeps the edges parallel
    // to both segments. A right-angle turn gives 0.707 and a length of 1.41; beyond a 120 degree
    // turn the cosine drops below 0.5 and the length stays at 2.
    return bisector / std::max(Vector2::Dot(bisector, after), kMinMiterCos);
}

void AppendCap(std::vector<DrawVertex>& vertices, std::vector<int>& indices,
               const PolylinePoint& end, Vector2 outward, int segments) {
    int hub = static_cast<int>(vertices.size());
    vertices.push_back({end.position, end.color});
    // The half circle runs from a quarter turn before `outward` to a quarter turn after it, so its
    // ends meet the line's sides.
    float start = std::atan2(outward.y, outward.x) - Mathf::PI * 0.5f;
    for (int i = 0; i <= segments; ++i) {
        float a = start + Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        vertices.push_back(
            {end.position + Vector2(std::cos(a), std::sin(a)) * end.halfWidth, end.color});
        // Rim point i sits at hub + 1 + i, so this triangle joins the hub to rim points i - 1 and
        // i; the first rim point has no predecessor.
        if (i > 0) indices.insert(indices.end(), {hub, hub + i, hub + i + 1});
    }
}

}  // namespace

PolylinePoint PolylinePoint::Lerp(const PolylinePoint& a, const PolylinePoint& b, float t) {
    return {Vector2::LerpUnclamped(a.position, b.position, t),
            a.distance + (b.distance - a.distance) * t,
            a.halfWidth + (b.halfWidth - a.halfWidth) * t, Color::Lerp(a.color, b.color, t)};
}

void PolylineMesher::Append(DrawList& list, std::vector<PolylinePoint> run, bool closed,
                            int capSegments) {
    DropRepeatedPoints(run, closed);
    if (run.size() < 2) return;
    // Two points cannot form a loop, as the way back would cover the same segment again. Such a
    // run is drawn open and can get caps.
    closed = closed && run.size() > 2;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i < run.size(); ++i) {
        const PolylinePoint& p = run[i];
        Vector2 normal = JoinNormal(run, i, closed);
        Vector2 edge = normal * p.halfWidth;
        Vector2 fringe = normal * (p.halfWidth + kFringePixels);
        vertices.push_back({p.position + fringe, Transparent(p.color)});
        vertices.push_back({p.position + edge, p.color});
        vertices.push_back({p.position - edge, p.color});
        vertices.push_back({p.position - fringe, Transparent(p.color)});
    }
    int points = static_cast<int>(run.size());
    int segments = closed ? points : points - 1;
    for (int s = 0; s < segments; ++s) {
        int a = 4 * s;
        // The modulo matters only for closed runs: with 3 points the last segment has a = 8 and b
        // = 0, the first point's vertices.
        int b = 4 * ((s + 1) % points);
        for (int k = 0; k < 3; ++k) {
            indices.insert(indices.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
        }
    }
    if (!closed && capSegments > 0) {
        Vector2 startDir = (run[0].position - run[1].position).normalized();
        Vector2 endDir = (run[points - 1].position - run[points - 2].position).normalized();
        AppendCap(vertices, indices, run.front(), startDir, capSegments);
        AppendCap(vertices, indices, run.back(), endDir, capSegments);
    }
    list.Triangles(vertices, indices);
}

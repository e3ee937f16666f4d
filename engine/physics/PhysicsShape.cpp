// Checked construction of Box2D shapes and the point and contact tests on them.
#include "engine/physics/PhysicsShape.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>

namespace {
// Box2D welds corners closer than half its linear slop; a little more keeps us on the
// safe side of its float rounding.
constexpr double kWeldDistance = 0.6 * b2_linearSlop;
// Box2D's float hull can loop forever on corners that are nearly in line (it asserts), and
// its centroid asserts on tiny areas: such corners go, such pieces are too small.
constexpr double kStraightSine = 1e-4;
constexpr double kMinArea = 1e-6;

struct Point {
    double x;
    double y;
};
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
// Positive when b turns counter-clockwise from a, zero when they are parallel. The hull,
// straightness and area code all rely on this sign.
double Cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}
double Length(Point a) {
    return std::hypot(a.x, a.y);
}

bool InRange(float v) {
    return std::isfinite(v) && std::fabs(v) <= PhysicsShape::kMaxCoordinate;
}
bool InRange(Vector2 v) {
    return InRange(v.x) && InRange(v.y);
}

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// Goes through the corners in the order given and keeps one only if it is far enough from every
// corner kept so far, so the first of a close group survives.
std::vector<Point> Weld(const std::vector<Point>& points) {
    std::vector<Point> kept;
    for (Point p : points)
        if (std::all_of(kept.begin(), kept.end(),
                        [p](Point k) { return Length(p - k) >= kWeldDistance; }))
            kept.push_back(p);
    return kept;
}

// Counter-clockwise convex hull without collinear corners (monotone chain).
std::vector<Point> Hull(std::vector<Point> points) {
    // Too few points for a hull go back unchanged; MakePolygon rejects them by their count.
    if (points.size() < 3) return points;
    std::sort(points.begin(), points.end(),
              [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Point> hull(2 * points.size());
    size_t k = 0;
    // Pops corners until the new point makes a strict left turn. Points in line are popped too:
    // (0,0), (1,0), (2,0) leaves (0,0) and (2,0). `floor` protects the corners that must stay.
    auto add = [&](Point p, size_t floor) {
        while (k >= floor && Cross(hull[k - 1] - hull[k - 2], p - hull[k - 1]) <= 0.0)
            --k;
        hull[k++] = p;
    };
    for (Point p : points)
        add(p, 2);
    // The way back starts at the second-last point, as the last one already ends the lower chain.
    // The raised floor keeps that shared point from being popped.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;)
        add(points[i], lower);
    // The upper chain ends on the starting point again, so the duplicate is cut off.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

void DropNearlyStraightCorners(std::vector<Point>& ring) {
    // Dropping a corner changes the angles at its neighbours, and the corner that slides into slot
    // i is passed over, so passes repeat until one drops nothing.
    for (bool dropped = true; dropped && ring.size() >= 3;) {
        dropped = false;
        for (size_t i = 0; i < ring.size() && ring.size() >= 3; ++i) {
            Point a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i];
            Point c = ring[(i + 1) % ring.size()];
            // The cross product is both lengths times the sine of the turn, so this compares the
            // sine without dividing by a length.
            if (Cross(b - a, c - b) > kStraightSine * Length(b - a) * Length(c - b)) continue;
            ring.erase(ring.begin() + static_cast<long>(i));
            dropped = true;
        }
    }
}

// Sums a fan of triangles from the first corner. A counter-clockwise unit square gives 1 + 1,
// halved to 1; fewer than three corners give 0.
double Area(const std::vector<Point>& ring) {
    double area = 0.0;
    for (size_t i = 1; i + 1 < ring.size(); ++i)
        area += Cross(ring[i] - ring[0], ring[i + 1] - ring[0]);
    return area * 0.5;
}

// Closest point to p on segment a-b.
Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p) {
    Vector2 ab = b - a;
    float length2 = ab.sqrMagnitude();
    // Clamping holds the result between the ends: for a (0,0), b (4,0) and p (6,3), t is 24/16,
    // cut to 1, which gives b. A segment of zero length yields a instead of dividing by zero.
    float t = length2 > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}
}  // namespace

// The checks b2PolygonShape::Set makes, in its own float arithmetic: corners welded within
// half the linear slop, a gift-wrapped hull of at least 3 corners that closes within the
// corner limit, edges longer than epsilon and a centroid area above epsilon.
bool PhysicsShape::Box2DTakes(const b2Vec2* corners, int count) {
    constexpr float kWeld = 0.5f * b2_linearSlop;
    b2Vec2 welded[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (std::none_of(welded, welded + n, [&](b2Vec2 w) {
                return b2DistanceSquared(corners[i], w) < kWeld * kWeld;
            }))
            welded[n++] = corners[i];
    if (n < 3) return false;
    // The rightmost corner, the lowest one on a tie, is certain to lie on the hull, so the walk
    // can start and end there.
    int start = 0;
    for (int i = 1; i < n; ++i)
        if (welded[i].x > welded[start].x ||
            (welded[i].x == welded[start].x && welded[i].y < welded[start].y))
            start = i;
    b2Vec2 hull[b2_maxPolygonVertices];
    int m = 0;
    for (int current = start;;) {
        // Stops a walk that rounding keeps from returning to its start, before it writes past the
        // array. A hull that fills every slot still passes, because the closing test comes first.
        if (m == b2_maxPolygonVertices) return false;
        hull[m++] = welded[current];
        int next = 0;
        for (int j = 1; j < n; ++j) {
            if (next == current) {
                next = j;
                continue;
            }
            b2Vec2 r = welded[next] - welded[current], v = welded[j] - welded[current];
            float c = b2Cross(r, v);
            // A negative cross puts j clockwise of the candidate, so j takes over. When they are
            // in line the farther one wins, which skips corners in the middle of an edge.
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) next = j;
        }
        current = next;
        if (current == start) break;
    }
    if (m < 3) return false;
    float area = 0.0f;
    for (int i = 0; i < m; ++i) {
        b2Vec2 edge = hull[(i + 1) % m] - hull[i];
        if (edge.LengthSquared() <= b2_epsilon * b2_epsilon) return false;
        b2Vec2 e1 = hull[i] - hull[0], e2 = (i + 1 < m ? hull[i + 1] : hull[0]) - hull[0];
        area += 0.5f * b2Cross(e1, e2);
    }
    return area > b2_epsilon;
}

// A zero or negative radius ends up as TooSmall, not OutOfRange. `out` is written only after both
// checks pass.
PhysicsShape::Check PhysicsShape::MakeCircle(Vector2 center, float radius, PhysicsShape& out) {
    if (!InRange(center) || !InRange(radius)) return Check::OutOfRange;
    if (radius <= b2_linearSlop) return Check::TooSmall;
    out.kind_ = Kind::Circle;
    // The circle sits at its local origin and the placement alone carries the world position.
    out.circle_.m_p.SetZero();
    out.circle_.m_radius = radius;
    out.placement_.Set(ToB2(center), 0.0f);
    return Check::Ok;
}

// Works in stages: refuse bad input, make the corners relative, weld them, take the hull, drop
// nearly straight corners, then try the float result on Box2DTakes. The hull sets the order, so
// the corners may come in either winding. `out` changes only on Ok.
PhysicsShape::Check PhysicsShape::MakePolygon(const std::vector<Vector2>& corners,
                                              PhysicsShape& out) {
    if (corners.empty() || corners.size() > b2_maxPolygonVertices) return Check::OutOfRange;
    if (!std::all_of(corners.begin(), corners.end(), [](Vector2 c) { return InRange(c); }))
        return Check::OutOfRange;
    // Working relative to the first corner keeps the numbers small far from the origin: (1000,5)
    // and (1002,5) become (0,0) and (2,0). The placement set at the end adds the corner back.
    Point reference{corners[0].x, corners[0].y};
    std::vector<Point> relative;
    for (Vector2 c : corners)
        relative.push_back(Point{c.x, c.y} - reference);
    std::vector<Point> ring = Hull(Weld(relative));
    DropNearlyStraightCorners(ring);
    if (ring.size() < 3 || Area(ring) <= kMinArea) return Check::TooSmall;
    b2Vec2 points[b2_maxPolygonVertices];
    for (size_t i = 0; i < ring.size(); ++i)
        points[i] = {static_cast<float>(ring[i].x), static_cast<float>(ring[i].y)};
    // Must come before Set, which asserts on corners it cannot turn into a polygon. The test uses
    // the rounded floats, as those are what Set receives.
    if (!Box2DTakes(points, static_cast<int>(ring.size()))) return Check::Degenerate;
    out.kind_ = Kind::Polygon;
    out.polygon_.Set(points, static_cast<int32>(ring.size()));
    out.polygon_.m_radius = 0.0f;  // no skin: overlap and casts see the exact outline
    out.placement_.Set(ToB2(corners[0]), 0.0f);
    return Check::Ok;
}

const b2Shape& PhysicsShape::shape() const {
    if (kind_ == Kind::Circle) return circle_;
    return polygon_;
}

b2AABB PhysicsShape::aabb() const {
    b2AABB box;
    shape().ComputeAABB(&box, placement_, 0);
    return box;
}

bool PhysicsShape::Contains(Vector2 point) const {
    return shape().TestPoint(placement_, ToB2(point));
}

float PhysicsShape::Distance(Vector2 point, Vector2& closest) const {
    if (Contains(point)) {
        closest = point;
        return 0.0f;
    }
    // Shapes are placed with angle 0, so a subtraction is enough to reach local space and no
    // rotation is needed.
    Vector2 local = point - reference();
    if (kind_ == Kind::Circle) {
        float d = local.magnitude();
        // Points inside have returned already, so d is not zero. With radius 2 and local (5,0),
        // the closest point is (2,0) from the centre and the distance 3.
        closest = reference() + local * (circle_.m_radius / d);
        return d - circle_.m_radius;
    }
    float best = HUGE_VALF;
    int n = polygon_.m_count;
    for (int i = 0; i < n; ++i) {
        Vector2 c = ClosestOnSegment(localCorner(i), localCorner((i + 1) % n), local);
        float d = Vector2::Distance(c, local);
        if (d < best) {
            best = d;
            closest = reference() + c;
        }
    }
    return best;
}

bool PhysicsShape::Overlaps(const PhysicsShape& other) const {
    // The zeros are child indices; circles and polygons have a single child.
    return b2TestOverlap(&shape(), 0, &other.shape(), 0, placement_, other.placement_);
}

void PhysicsShape::AppendContactPoints(const PhysicsShape& other,
                                       std::vector<ContactPoint2D>& out) const {
    // Box2D wants the polygon first; the normal is turned back when we swap.
    bool swapped = kind_ == Kind::Circle && other.kind_ == Kind::Polygon;
    const PhysicsShape& a = swapped ? other : *this;
    const PhysicsShape& b = swapped ? *this : other;
    b2Manifold manifold;
    const b2Transform& at = a.placement_;
    const b2Transform& bt = b.placement_;
    if (a.kind_ == Kind::Circle)
        b2CollideCircles(&manifold, &a.circle_, at, &b.circle_, bt);
    else if (b.kind_ == Kind::Circle)
        b2CollidePolygonAndCircle(&manifold, &a.polygon_, at, &b.circle_, bt);
    else
        b2CollidePolygons(&manifold, &a.polygon_, at, &b.polygon_, bt);
    b2WorldManifold world;
    world.Initialize(&manifold, at, a.shape().m_radius, bt, b.shape().m_radius);
    // Box2D's normal runs from a to b. After a swap that means from `other` to this shape, so the
    // sign flips to keep it pointing from this shape to `other`.
    Vector2 normal = FromB2(world.normal) * (swapped ? -1.0f : 1.0f);
    // Shapes that do not touch have a point count of 0, so nothing is appended.
    for (int i = 0; i < manifold.pointCount; ++i)
        out.push_back({FromB2(world.points[i]), normal, world.separations[i]});
}

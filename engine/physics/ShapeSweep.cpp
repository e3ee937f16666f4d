// Ray and circle sweeps against circles and convex polygons, in double precision.
#include "engine/physics/ShapeSweep.h"

#include <cmath>

#include "engine/physics/PhysicsShape.h"

namespace {
// Slack on an edge's ends so that a ray through a corner cannot slip between its two edges.
constexpr double kEdgeSlack = 1e-6;

struct Vec {
    double x;
    double y;
};
Vec V(Vector2 v) {
    return {v.x, v.y};
}
Vector2 F(Vec v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double s) {
    return {a.x * s, a.y * s};
}
double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
}  // namespace

bool ShapeSweep::Cast(const PhysicsShape& shape, Vector2 origin, Vector2 direction, float radius,
                      float maxDistance, Hit& hit) {
    // Comes first so that a zero distance or direction can still report an overlap at the start.
    // The casts below then deal with starts outside the shape.
    if (StartsOverlapping(shape, origin, direction, radius, hit)) return true;
    if (maxDistance <= 0.0f || direction.sqrMagnitude() == 0.0f) return false;
    if (shape.kind() == PhysicsShape::Kind::Polygon)
        return CastAgainstPolygon(shape, origin, direction, radius, maxDistance, hit);
    double best = maxDistance;
    return CastAgainstDisc(shape.reference(), shape.radius(), origin, direction, radius, best, hit);
}

bool ShapeSweep::StartsOverlapping(const PhysicsShape& shape, Vector2 origin, Vector2 direction,
                                   float radius, Hit& hit) {
    Vector2 closest;
    float gap = shape.Distance(origin, closest);
    // A gap of 0 hits for any radius. Otherwise the gap must be less than the radius: a circle of
    // radius 1 hits at gap 0.5 but not at exactly 1.
    if (gap > 0.0f && gap >= radius) return false;
    hit.distance = 0.0f;
    hit.centroid = origin;
    hit.point = gap > 0.0f ? closest : origin;
    // `gap` is the length of origin - closest, so the division gives a unit normal.
    hit.normal = gap > 0.0f ? (origin - closest) / gap : -direction;
    return true;
}

bool ShapeSweep::CastAgainstPolygon(const PhysicsShape& shape, Vector2 origin, Vector2 direction,
                                    float radius, float maxDistance, Hit& hit) {
    // Worked relative to the piece's reference point, where the corners are exact.
    Vec base = V(shape.reference());
    Vec o = V(origin) - base, d = V(direction);
    double best = maxDistance;
    bool found = false;
    int count = shape.cornerCount();
    for (int i = 0; i < count; ++i) {
        Vec a = V(shape.localCorner(i)), n = V(shape.edgeNormal(i));
        Vec edge = V(shape.localCorner((i + 1) % count)) - a;
        double approach = Dot(n, d);
        double gap = Dot(n, o - a) - radius;  // to the edge pushed out by the radius
        // Skips edges that face away from or run along the cast, and those whose pushed-out line
        // the start is already behind.
        if (approach >= 0.0 || gap < 0.0) continue;
        // The direction has unit length, so t is a distance: gap 3 with approach -0.5 gives 6.
        double t = gap / -approach;
        if (t > best) continue;
        // Steps back from the circle's centre by the radius, which puts the contact on the
        // original edge.
        Vec contact = o + d * t - n * radius;
        // `along` runs from 0 at corner a to length2 at the next corner, so the ends can be tested
        // without a square root.
        double along = Dot(contact - a, edge), length2 = Dot(edge, edge);
        if (along < -kEdgeSlack * length2 || along > (1.0 + kEdgeSlack) * length2) continue;
        best = t;
        found = true;
        hit = {static_cast<float>(t), F(base + contact), F(n), F(base + o + d * t)};
    }
    // Pushed-out edges leave gaps at the corners, which these circles fill. `best` is shared, so a
    // corner cannot replace a nearer edge hit. A ray has no such gaps.
    if (radius > 0.0f)
        for (int i = 0; i < count; ++i)
            found |= CastAgainstDisc(F(base + V(shape.localCorner(i))), 0.0f, origin, direction,
                                     radius, best, hit);
    return found;
}

bool ShapeSweep::CastAgainstDisc(Vector2 center, float discRadius, Vector2 origin,
                                 Vector2 direction, float radius, double& best, Hit& hit) {
    Vec c = V(center), d = V(direction), m = V(origin) - c;
    double reach = double(discRadius) + radius;
    // With a unit direction the contact solves t² + 2bt + k = 0, and the smaller root is the
    // entry. Starting 5 left of the centre and moving right with reach 2, b is -5, k is 21, the
    // discriminant is 4 and t is 5 - 2 = 3.
    double b = Dot(m, d), k = Dot(m, m) - reach * reach;
    if (k > 0.0 && b > 0.0) return false;  // outside and moving away
    double discriminant = b * b - k;
    if (discriminant < 0.0) return false;
    // If the start is already within reach the smaller root is not positive, and the hit is placed
    // at the start.
    double t = std::max(0.0, -b - std::sqrt(discriminant));
    if (t > best) return false;
    Vec out = m + d * t;  // from the centre to the circle's centre at contact
    double length = std::sqrt(Dot(out, out));
    // When the two centres coincide there is no direction between them, so the normal falls back
    // to facing against the cast.
    Vec normal = length > 0.0 ? out * (1.0 / length) : d * -1.0;
    best = t;
    hit = {static_cast<float>(t), F(c + normal * discRadius), F(normal), F(V(origin) + d * t)};
    return true;
}

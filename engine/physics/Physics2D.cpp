// The queries: candidates from the broad-phase tree, exact tests per piece, filtering by
// layer, trigger and body, then the nearest or every hit per collider.
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderFixtures.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeSweep.h"
#include "engine/physics/TreeQuery.h"
#include "engine/scene/GameObject.h"

namespace {
// Which colliders a query may report.
struct Filter {
    LayerMask mask;
    bool triggers;

    bool Accepts(const Collider2D& collider) const {
        const ColliderFixtures* fixtures = PhysicsWorld::FixturesOf(collider);
        return mask.Contains(collider.gameObject()->layer()) &&
               (triggers || !collider.isTrigger()) && fixtures->simulated();
    }
};

Filter MakeFilter(int layerMask) {
    // The trigger setting is read once here, so one value holds for the whole query.
    return {LayerMask(layerMask), Physics2D::queriesHitTriggers()};
}

int SerialOf(const Collider2D& collider) {
    return PhysicsWorld::FixturesOf(collider)->serial();
}

// A cast ready to run: unit direction (or zero), and how far it may usefully reach.
struct Sweep {
    Vector2 origin;
    Vector2 direction;
    float radius = 0.0f;
    float requested = 0.0f;  // the asked distance, for fractions
    float reach = 0.0f;      // that distance cut to the world's extent
};

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Returns false so that Prepare can log and give up in a single statement.
bool Refuse(const char* query, const std::string& why) {
    Debug::LogError(std::string("Physics2D.") + query + ": " + why + "; nothing is hit");
    return false;
}

// Checks the arguments and syncs the world; false when nothing can be hit.
bool Prepare(const char* query, Vector2 origin, float radius, Vector2 direction, float distance,
             int layerMask, Sweep& sweep) {
    if (!IsFinite(origin)) return Refuse(query, "the origin is not a finite point");
    if (!IsFinite(direction)) return Refuse(query, "the direction is not finite");
    // Only NaN is refused: an infinite distance is the default and is cut to a finite reach below.
    if (std::isnan(distance)) return Refuse(query, "the distance is not a number");
    if (!std::isfinite(radius) || radius < 0.0f)
        return Refuse(query, "the radius must be a finite number, not negative");
    // A backward cast becomes a forward one along the opposite direction, so the code from here on
    // can count on a distance of zero or more. Direction (1, 0) with distance -5 becomes (-1, 0)
    // with 5.
    if (distance < 0.0f) {
        direction = -direction;
        distance = -distance;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // The sync comes after the argument checks, so a refused query leaves the world alone, and
    // before the bounds and the tree are read, so both reflect the current transforms.
    world.SyncAll(layerMask);
    b2AABB bounds;
    if (!world.Bounds(bounds)) return false;
    float length = direction.magnitude();
    // The reach starts at zero and stays there for a zero direction, which turns the cast into a
    // test of what the start overlaps.
    sweep = {origin, length > 0.0f ? direction / length : Vector2::zero(), radius, distance, 0.0f};
    // Beyond the farthest corner of the world nothing more can be hit.
    float farthest = std::hypot(std::max(std::fabs(bounds.lowerBound.x - origin.x),
                                         std::fabs(bounds.upperBound.x - origin.x)),
                                std::max(std::fabs(bounds.lowerBound.y - origin.y),
                                         std::fabs(bounds.upperBound.y - origin.y)));
    // The circle's centre may stop one radius short of what it touches, hence the added radius;
    // the 1 is slack. With bounds from (-10, -10) to (10, 10), origin (0, 0) and radius 0.5, the
    // farthest corner is about 14.14 away, so an infinite distance becomes a reach of about 15.64.
    if (sweep.direction.sqrMagnitude() > 0.0f)
        sweep.reach = std::min(distance, farthest + radius + 1.0f);
    return true;
}

b2AABB BoxAround(Vector2 a, Vector2 b, float margin) {
    b2AABB box;
    box.lowerBound = {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin};
    box.upperBound = {std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin};
    return box;
}

// Whether the sweep, up to `limit`, can come within its radius of `box` (slab test).
bool ReachesBox(const Sweep& sweep, const b2AABB& box, float limit) {
    // The direction has unit length, so `enter` and `leave` are distances along the sweep. They
    // bound the stretch that lies inside the slabs of both axes, and the box is missed once that
    // stretch is empty. From (0, 0) along (1, 0) with radius 0.5, a box spanning x 3 to 5 and y -1
    // to 1 gives enter 2.5 and leave 5.5: reached with limit 10, missed with limit 2.
    float enter = 0.0f, leave = limit;
    const float o[2] = {sweep.origin.x, sweep.origin.y};
    const float d[2] = {sweep.direction.x, sweep.direction.y};
    // Growing the box by the radius leaves its corners square where the true outline is round, so
    // a near miss at a corner may pass; the exact cast on the piece settles it.
    const float lo[2] = {box.lowerBound.x - sweep.radius, box.lowerBound.y - sweep.radius};
    const float hi[2] = {box.upperBound.x + sweep.radius, box.upperBound.y + sweep.radius};
    for (int axis = 0; axis < 2; ++axis) {
        // No movement along this axis: the start must already lie between the two sides, and
        // dividing by zero must be avoided.
        if (d[axis] == 0.0f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
        enter = std::max(enter, std::min(t1, t2));
        leave = std::min(leave, std::max(t1, t2));
        if (enter > leave) return false;
    }
    return true;
}

// Calls visit(piece) for every piece the sweep may hit within `limit`, which visit may lower.
template <class Visit>
void ForEachCandidate(const Sweep& sweep, const float& limit, Visit visit) {
    // `limit` is a reference because the visitor may lower it during the search, and the branches
    // below read the new value after each visit. Pieces arrive in tree order, not by distance, and
    // a collider made of several pieces may be visited several times.
    const b2DynamicTree& tree = PhysicsWorld::Get().tree();
    auto piece = [&tree](int proxyId) -> const PhysicsShape& {
        return PhysicsWorld::ShapeOf(tree, proxyId);
    };
    Vector2 end = sweep.origin + sweep.direction * sweep.reach;
    // Comparing the end points also catches a reach too small to change the float coordinates; a
    // ray cast needs a segment with some length.
    if (end.x == sweep.origin.x && end.y == sweep.origin.y) {  // only what the start overlaps
        QueryTree(tree, BoxAround(sweep.origin, sweep.origin, sweep.radius), [&](int proxyId) {
            visit(piece(proxyId));
            return true;
        });
    } else if (sweep.radius == 0.0f) {  // a ray: the tree clips it as nearer hits come in
        b2RayCastInput input;
        input.p1 = {sweep.origin.x, sweep.origin.y};
        input.p2 = {end.x, end.y};
        input.maxFraction = 1.0f;
        RayCastTree(tree, input, [&](const b2RayCastInput&, int proxyId) {
            visit(piece(proxyId));
            // The tree wants a fraction of the segment, whose length is the reach: with reach 20
            // and a hit at 5 it goes on with 0.25.
            return std::max(limit / sweep.reach, FLT_MIN);  // 0 would stop the search
        });
    } else {
        QueryTree(tree, BoxAround(sweep.origin, end, sweep.radius), [&](int proxyId) {
            // The tree's boxes are fattened, and the box around a long diagonal sweep covers much
            // that the sweep never nears, so this cheap test spares many exact casts.
            if (ReachesBox(sweep, tree.GetFatAABB(proxyId), limit)) visit(piece(proxyId));
            return true;
        });
    }
}

RaycastHit2D ToResult(const ShapeSweep::Hit& hit, Collider2D* collider, const Sweep& sweep) {
    // The fraction refers to the distance asked for, not to the shortened reach: a hit at 5 of a
    // requested 100 gives 0.05. An unlimited or zero distance has no meaningful fraction and
    // reports 0.
    bool measurable = std::isfinite(sweep.requested) && sweep.requested > 0.0f;
    return {collider,     hit.point,    hit.normal,
            hit.centroid, hit.distance, measurable ? hit.distance / sweep.requested : 0.0f};
}

RaycastHit2D NearestHit(const Sweep& sweep, const Filter& filter) {
    RaycastHit2D best;
    int bestSerial = INT_MAX;
    float limit = sweep.reach;
    ForEachCandidate(sweep, limit, [&](const PhysicsShape& piece) {
        if (!filter.Accepts(*piece.owner)) return;
        ShapeSweep::Hit hit;
        if (!ShapeSweep::Cast(piece, sweep.origin, sweep.direction, sweep.radius, limit, hit))
            return;
        int serial = SerialOf(*piece.owner);
        // Tree order is arbitrary, so equal distances are settled by the lower serial, which makes
        // the result repeatable. Another piece of the same collider at the same distance replaces
        // the earlier hit.
        if (best && (hit.distance > best.distance ||
                     (hit.distance == best.distance && serial > bestSerial)))
            return;
        best = ToResult(hit, piece.owner, sweep);
        bestSerial = serial;
        // Shortens the later casts and, through the reference held by ForEachCandidate, the tree
        // search as well.
        limit = hit.distance;
    });
    return best;
}

std::vector<RaycastHit2D> EveryHit(const Sweep& sweep, const Filter& filter) {
    std::vector<std::pair<int, RaycastHit2D>> hits;  // by collider serial
    // The limit stays at the full reach here, since a nearer hit must not hide those behind it.
    ForEachCandidate(sweep, sweep.reach, [&](const PhysicsShape& piece) {
        if (!filter.Accepts(*piece.owner)) return;
        ShapeSweep::Hit hit;
        if (!ShapeSweep::Cast(piece, sweep.origin, sweep.direction, sweep.radius, sweep.reach, hit))
            return;
        int serial = SerialOf(*piece.owner);
        // Pieces of one collider share its serial, so they fold into one entry that keeps the
        // nearest hit.
        auto same =
            std::find_if(hits.begin(), hits.end(), [serial](auto& h) { return h.first == serial; });
        if (same == hits.end())
            hits.emplace_back(serial, ToResult(hit, piece.owner, sweep));
        else if (hit.distance < same->second.distance)
            same->second = ToResult(hit, piece.owner, sweep);
    });
    // The serial breaks ties, so the order does not depend on how the tree is built.
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    std::vector<RaycastHit2D> result;
    for (auto& [serial, hit] : hits)
        result.push_back(hit);
    return result;
}

// Colliders within `radius` of `point`, in the order they entered the world.
std::vector<Collider2D*> Overlapping(const char* query, Vector2 point, float radius,
                                     int layerMask) {
    Sweep sweep;
    // Zero direction and distance give a reach of zero, so ForEachCandidate runs a plain box query
    // around the point.
    if (!Prepare(query, point, radius, Vector2::zero(), 0.0f, layerMask, sweep)) return {};
    Filter filter = MakeFilter(layerMask);
    std::vector<std::pair<int, Collider2D*>> found;
    ForEachCandidate(sweep, sweep.reach, [&](const PhysicsShape& piece) {
        if (!filter.Accepts(*piece.owner)) return;
        int serial = SerialOf(*piece.owner);
        // One piece in range is enough; further pieces of a collider already found skip the
        // distance test.
        if (std::any_of(found.begin(), found.end(),
                        [serial](auto& f) { return f.first == serial; }))
            return;
        Vector2 closest;
        // The box query also returns pieces near its corners. With radius 1, a closest point
        // offset by (0.9, 0.9) is inside the box but about 1.27 away, and is dropped here.
        if (piece.Distance(point, closest) <= radius) found.emplace_back(serial, piece.owner);
    });
    // Pairs compare by serial first, and each serial occurs once, so the pointer values never
    // affect the order.
    std::sort(found.begin(), found.end());
    std::vector<Collider2D*> result;
    for (auto& [serial, collider] : found)
        result.push_back(collider);
    return result;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    Sweep sweep;
    // The sweep is filled in only when Prepare returns true, so it must not be used after a
    // refusal. A radius of zero makes it a ray.
    if (!Prepare("Raycast", origin, 0.0f, direction, distance, layerMask, sweep)) return {};
    return NearestHit(sweep, MakeFilter(layerMask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    Sweep sweep;
    if (!Prepare("RaycastAll", origin, 0.0f, direction, distance, layerMask, sweep)) return {};
    return EveryHit(sweep, MakeFilter(layerMask));
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask) {
    Sweep sweep;
    if (!Prepare("CircleCast", origin, radius, direction, distance, layerMask, sweep)) return {};
    return NearestHit(sweep, MakeFilter(layerMask));
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, int layerMask) {
    Sweep sweep;
    if (!Prepare("CircleCastAll", origin, radius, direction, distance, layerMask, sweep)) return {};
    return EveryHit(sweep, MakeFilter(layerMask));
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    // Gathers every match before taking the first: the lowest serial is known only after the sort.
    // The result is therefore the earliest collider, not the nearest.
    std::vector<Collider2D*> all = Overlapping("OverlapCircle", point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    return Overlapping("OverlapCircleAll", point, radius, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    // With radius zero, only pieces at distance 0 pass, which is what PhysicsShape::Distance
    // returns for a point it contains.
    std::vector<Collider2D*> all = Overlapping("OverlapPoint", point, 0.0f, layerMask);
    return all.empty() ? nullptr : all.front();
}

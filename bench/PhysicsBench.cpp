// Physics queries against a scene of 200 colliders (boxes, circles and convex hexagons,
// turned at random over 40 x 40 units): our Physics2D ray cast and circle cast, each as a
// sweep of 0.5 and of 20 units, beside the raw Box2D equivalents on a b2World holding the
// same shapes: b2World::RayCast with a nearest-hit callback, and for the circle the same
// candidate search as ours (the broad-phase boxes in the sweep's box that the sweep reaches
// before the nearest hit so far, by a slab test) with b2ShapeCast as the exact test. Ours
// should stay within 1.5x of the raw query. The circle anchor also counts the queries whose
// hit differs from ours: grazing contacts inside the thin skin Box2D adds around polygons.
// Ours also re-checks every collider's transform chain before each query (so that queries
// see objects moved a moment ago); in this still scene that check is pure overhead.
// Compare medians: loodash_bench --benchmark_filter=Physics --benchmark_repetitions=9
#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
// Dealing kinds out by i % 3 makes 200 colliders 67 boxes, 67 circles and 66 hexagons.
constexpr int kColliders = 200;
// Starts and directions are drawn before timing, so no random numbers are generated inside the
// measured loops.
constexpr size_t kQueries = 1024;
constexpr float kField = 40.0f;
constexpr float kCastRadius = 0.12f;  // the rope's cast radius

// One set of random values that both builders read, so the two scenes match. The size is a radius
// for circles and for a hexagon's corners, while a box is twice the size wide and once the size
// high.
struct Placement {
    enum class Kind { Box, Circle, Hexagon } kind;
    Vector2 position;
    float angleDegrees;
    float size;
};

// Corners run counter-clockwise in steps of 60 degrees: radius 1 gives (1, 0), then about (0.5,
// 0.87).
std::vector<Vector2> Hexagon(float radius) {
    std::vector<Vector2> corners;
    for (int i = 0; i < 6; ++i)
        corners.push_back({radius * std::cos(i * 1.0471976f), radius * std::sin(i * 1.0471976f)});
    return corners;
}

// The same scene twice: as our colliders and as a Box2D world of static bodies.
class Scene {
public:
    Scene() : world_(b2Vec2(0.0f, 0.0f)) {
        std::mt19937 random(42);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < kColliders; ++i) {
            Placement p{static_cast<Placement::Kind>(i % 3),
                        {unit(random) * kField, unit(random) * kField},
                        unit(random) * 360.0f,
                        0.3f + unit(random) * 0.9f};
            AddOurs(p);
            AddRaw(p, i);
        }
        // Casts start in free space: Box2D's casts do not report starting overlaps.
        while (origins_.size() < kQueries) {
            Vector2 origin{unit(random) * kField, unit(random) * kField};
            float angle = unit(random) * 6.2831853f;
            if (Physics2D::OverlapCircle(origin, kCastRadius)) continue;
            origins_.push_back(origin);
            directions_.push_back({std::cos(angle), std::sin(angle)});
        }
    }

    b2World& world() { return world_; }
    Vector2 origin(size_t i) const { return origins_[i % kQueries]; }
    Vector2 direction(size_t i) const { return directions_[i % kQueries]; }
    // Which placement a collider or fixture was made for.
    int placementOf(const Collider2D* collider) const {
        auto it = std::find(ours_.begin(), ours_.end(), collider);
        return it == ours_.end() ? -1 : static_cast<int>(it - ours_.begin());
    }
    static int placementOf(b2Fixture* fixture) {
        return static_cast<int>(fixture->GetBody()->GetUserData().pointer);
    }

private:
    void AddOurs(const Placement& p) {
        GameObject* go = GameObject::Create("collider");
        go->transform()->SetPosition(p.position);
        go->transform()->SetEulerAngles({0, 0, p.angleDegrees});
        Collider2D* collider = nullptr;
        switch (p.kind) {
            case Placement::Kind::Box: {
                auto* box = go->AddComponent<BoxCollider2D>();
                box->SetSize({p.size * 2, p.size});
                collider = box;
                break;
            }
            case Placement::Kind::Circle: {
                auto* circle = go->AddComponent<CircleCollider2D>();
                circle->SetRadius(p.size);
                collider = circle;
                break;
            }
            case Placement::Kind::Hexagon: {
                auto* hexagon = go->AddComponent<PolygonCollider2D>();
                hexagon->SetPoints(Hexagon(p.size));
                collider = hexagon;
                break;
            }
        }
        ours_.push_back(collider);
    }

    void AddRaw(const Placement& p, int placement) {
        b2BodyDef def;
        def.userData.pointer = static_cast<uintptr_t>(placement);
        def.position.Set(p.position.x, p.position.y);
        def.angle = p.angleDegrees * 0.017453292f;
        b2Body* body = world_.CreateBody(&def);
        b2PolygonShape polygon;
        b2CircleShape circle;
        switch (p.kind) {
            case Placement::Kind::Box:
                polygon.SetAsBox(p.size, p.size * 0.5f);
                body->CreateFixture(&polygon, 0.0f);
                break;
            case Placement::Kind::Circle:
                circle.m_radius = p.size;
                body->CreateFixture(&circle, 0.0f);
                break;
            case Placement::Kind::Hexagon: {
                b2Vec2 corners[6];
                std::vector<Vector2> hexagon = Hexagon(p.size);
                for (int i = 0; i < 6; ++i)
                    corners[i].Set(hexagon[i].x, hexagon[i].y);
                polygon.Set(corners, 6);
                body->CreateFixture(&polygon, 0.0f);
                break;
            }
        }
    }

    b2World world_;
    std::vector<const Collider2D*> ours_;
    std::vector<Vector2> origins_;
    std::vector<Vector2> directions_;
};

// Built on the first call and shared by the benchmarks here. Each one fetches it before its loop,
// which keeps construction out of the timings.
Scene& TheScene() {
    static auto* scene = new Scene();
    return *scene;
}

class NearestRayHit : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = fixture;
        // Returning the fraction clips the ray there, so later reports can only be nearer and the
        // last one is the nearest. After a hit at 0.6, nothing beyond 0.6 is reported. Returning 1
        // would leave the ray unclipped and let a farther fixture overwrite the hit.
        return fraction;
    }
    b2Fixture* hit = nullptr;
};

// Whether a circle of `radius` swept from `origin` along the unit `direction` comes within
// reach of `box` before `limit` (slab test on the box grown by the radius).
bool SweepReaches(b2Vec2 origin, b2Vec2 direction, float radius, const b2AABB& box, float limit) {
    float enter = 0.0f, leave = limit;
    for (int axis = 0; axis < 2; ++axis) {
        const float from = axis == 0 ? origin.x : origin.y;
        const float along = axis == 0 ? direction.x : direction.y;
        const float lo = (axis == 0 ? box.lowerBound.x : box.lowerBound.y) - radius;
        const float hi = (axis == 0 ? box.upperBound.x : box.upperBound.y) + radius;
        if (along == 0.0f) {
            if (from < lo || from > hi) return false;
            continue;
        }
        const float a = (lo - from) / along, b = (hi - from) / along;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
        if (enter > leave) return false;
    }
    return true;
}

// The raw circle cast: fixtures whose broad-phase box the sweep reaches before the nearest
// hit so far are shape-cast, the nearest kept.
class NearestCircleHit : public b2QueryCallback {
public:
    NearestCircleHit(b2Vec2 origin, b2Vec2 direction, float distance)
        : origin_(origin), direction_(direction), distance_(distance) {
        circle_.m_radius = kCastRadius;
        input_.proxyB.Set(&circle_, 0);
        input_.transformB.Set(origin, 0.0f);
        input_.translationB = distance * direction;
    }
    bool ReportFixture(b2Fixture* fixture) override {
        b2AABB box = fixture->GetAABB(0);  // the broad phase's box, as our tree keeps it
        box.lowerBound -= b2Vec2(b2_aabbExtension, b2_aabbExtension);
        box.upperBound += b2Vec2(b2_aabbExtension, b2_aabbExtension);
        if (!SweepReaches(origin_, direction_, kCastRadius, box, lambda * distance_)) return true;
        input_.proxyA.Set(fixture->GetShape(), 0);
        input_.transformA = fixture->GetBody()->GetTransform();
        b2ShapeCastOutput output;
        if (b2ShapeCast(&output, &input_) && output.lambda < lambda) {
            lambda = output.lambda;
            hit = fixture;
        }
        return true;
    }
    float lambda = 1.0f;
    b2Fixture* hit = nullptr;

private:
    b2Vec2 origin_;
    b2Vec2 direction_;
    float distance_;
    b2CircleShape circle_;
    b2ShapeCastInput input_;
};

// The raw circle cast of query i: the nearest fixture hit and how far along the sweep.
NearestCircleHit RawCircleCast(Scene& scene, size_t i, float distance) {
    Vector2 o = scene.origin(i), d = scene.direction(i), end = o + d * distance;
    NearestCircleHit callback({o.x, o.y}, {d.x, d.y}, distance);
    b2AABB sweep;
    sweep.lowerBound.Set(std::min(o.x, end.x) - kCastRadius, std::min(o.y, end.y) - kCastRadius);
    sweep.upperBound.Set(std::max(o.x, end.x) + kCastRadius, std::max(o.y, end.y) + kCastRadius);
    scene.world().QueryAABB(&callback, sweep);
    return callback;
}

// Queries whose raw hit is not ours: one hits and the other not, or they hit different
// shapes first.
int HitsThatDiffer(Scene& scene, float distance) {
    int differ = 0;
    for (size_t i = 0; i < kQueries; ++i) {
        RaycastHit2D ours =
            Physics2D::CircleCast(scene.origin(i), kCastRadius, scene.direction(i), distance);
        NearestCircleHit raw = RawCircleCast(scene, i, distance);
        if (static_cast<bool>(ours) != (raw.hit != nullptr) ||
            (ours && scene.placementOf(ours.collider) != Scene::placementOf(raw.hit)))
            ++differ;
    }
    return differ;
}

void BM_PhysicsRaycast(benchmark::State& state, float distance) {
    Scene& scene = TheScene();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit2D hit = Physics2D::Raycast(scene.origin(i), scene.direction(i), distance);
        hits += hit ? 1 : 0;
        // Keeps the compiler from dropping a query whose result is otherwise hardly used.
        benchmark::DoNotOptimize(hit);
        ++i;
    }
    // After the loop i equals the iteration count. Similar rates here and in the Box2D twin show
    // that both do comparable work.
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
}

void BM_PhysicsRaycastBox2D(benchmark::State& state, float distance) {
    Scene& scene = TheScene();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        Vector2 o = scene.origin(i), end = o + scene.direction(i) * distance;
        // A new callback for each ray, since an old hit would otherwise count for a ray that
        // misses.
        NearestRayHit callback;
        scene.world().RayCast(&callback, {o.x, o.y}, {end.x, end.y});
        hits += callback.hit ? 1 : 0;
        benchmark::DoNotOptimize(callback.hit);
        ++i;
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
}

void BM_PhysicsCircleCast(benchmark::State& state, float distance) {
    Scene& scene = TheScene();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit2D hit =
            Physics2D::CircleCast(scene.origin(i), kCastRadius, scene.direction(i), distance);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
        ++i;
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
}

void BM_PhysicsCircleCastBox2D(benchmark::State& state, float distance) {
    Scene& scene = TheScene();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        NearestCircleHit callback = RawCircleCast(scene, i, distance);
        hits += callback.hit ? 1 : 0;
        benchmark::DoNotOptimize(callback.hit);
        ++i;
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
    state.counters["hits_differ"] = HitsThatDiffer(scene, distance);
    state.counters["queries"] = static_cast<double>(kQueries);
}
}  // namespace

BENCHMARK_CAPTURE(BM_PhysicsRaycast, short, 0.5f);
BENCHMARK_CAPTURE(BM_PhysicsRaycastBox2D, short, 0.5f);
BENCHMARK_CAPTURE(BM_PhysicsRaycast, long, 20.0f);
BENCHMARK_CAPTURE(BM_PhysicsRaycastBox2D, long, 20.0f);
BENCHMARK_CAPTURE(BM_PhysicsCircleCast, short, 0.5f);
BENCHMARK_CAPTURE(BM_PhysicsCircleCastBox2D, short, 0.5f);
BENCHMARK_CAPTURE(BM_PhysicsCircleCast, long, 20.0f);
BENCHMARK_CAPTURE(BM_PhysicsCircleCastBox2D, long, 20.0f);

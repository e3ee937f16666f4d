// Physics queries against a scene of 200 colliders (boxes, circles and convex hexagons,
// turned at random over 40 x 40 units): our Physics2D ray cast and circle cast, each as a
// sweep of 0.5 and of 20 units, beside the raw Box2D equivalents on a b2World holding the
// same shapes: b2World::RayCast with a nearest-hit callback, and for the circle an AABB
// query plus b2ShapeCast per fixture. Ours should stay within 1.5x of the raw query.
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
        // The fixed seed repeats the same scene and queries on each run, so timings can be
        // compared.
        std::mt19937 random(42);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < kColliders; ++i) {
            // Values in braces are evaluated left to right, so x, y, angle and size are drawn in
            // that order. Reordering them changes the whole scene.
            Placement p{static_cast<Placement::Kind>(i % 3),
                        {unit(random) * kField, unit(random) * kField},
                        unit(random) * 360.0f,
                        0.3f + unit(random) * 0.9f};
            AddOurs(p);
            AddRaw(p);
        }
        // Casts start in free space: Box2D's casts do not report starting overlaps.
        while (origins_.size() < kQueries) {
            Vector2 origin{unit(random) * kField, unit(random) * kField};
            float angle = unit(random) * 6.2831853f;
            // This asks our own colliders, so it must come after the loop that adds them. A
            // rejected start has already used up its three random numbers, and the loop goes on
            // until 1024 starts are accepted.
            if (Physics2D::OverlapCircle(origin, kCastRadius)) continue;
            origins_.push_back(origin);
            // Directions have length 1, so multiplying by a distance gives the exact sweep.
            directions_.push_back({std::cos(angle), std::sin(angle)});
        }
    }

    b2World& world() { return world_; }
    // The index wraps, so a benchmark may run more iterations than there are queries: iteration
    // 1025 reuses entry 1.
    Vector2 origin(size_t i) const { return origins_[i % kQueries]; }
    Vector2 direction(size_t i) const { return directions_[i % kQueries]; }

private:
    void AddOurs(const Placement& p) {
        GameObject* go = GameObject::Create("collider");
        go->transform()->SetPosition(p.position);
        go->transform()->SetEulerAngles({0, 0, p.angleDegrees});
        switch (p.kind) {
            case Placement::Kind::Box:
                // Full width and height here, but SetAsBox in AddRaw takes half extents. Size 0.8
                // is 1.6 x 0.8 here and 0.8, 0.4 there, which is the same box.
                go->AddComponent<BoxCollider2D>()->SetSize({p.size * 2, p.size});
                break;
            case Placement::Kind::Circle:
                go->AddComponent<CircleCollider2D>()->SetRadius(p.size);
                break;
            case Placement::Kind::Hexagon:
                go->AddComponent<PolygonCollider2D>()->SetPoints(Hexagon(p.size));
                break;
        }
    }

    // A b2BodyDef is static by default, and CreateFixture clones the shape, so the local shapes
    // may go out of scope afterwards.
    void AddRaw(const Placement& p) {
        b2BodyDef def;
        def.position.Set(p.position.x, p.position.y);
        // Box2D takes radians: 90 degrees becomes about 1.571.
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

// The raw circle cast: every fixture near the sweep is shape-cast, the nearest kept.
class NearestCircleHit : public b2QueryCallback {
public:
    // The proxy copies the radius and keeps a pointer into circle_, so the radius must be set
    // first and this object must not be copied.
    NearestCircleHit(b2Vec2 origin, b2Vec2 translation) {
        circle_.m_radius = kCastRadius;
        input_.proxyB.Set(&circle_, 0);
        input_.transformB.Set(origin, 0.0f);
        input_.translationB = translation;
    }
    bool ReportFixture(b2Fixture* fixture) override {
        // Child index 0 is enough because circles and polygons have a single child.
        input_.proxyA.Set(fixture->GetShape(), 0);
        input_.transformA = fixture->GetBody()->GetTransform();
        b2ShapeCastOutput output;
        // Lambda is the fraction of the move made before contact: 0.25 of a 20 unit sweep is 5
        // units. On a tie the fixture found first stays.
        if (b2ShapeCast(&output, &input_) && output.lambda < lambda) {
            lambda = output.lambda;
            hit = fixture;
        }
        // The AABB query reports fixtures in no order of distance, so it must run to the end;
        // false would stop it early.
        return true;
    }
    float lambda = 1.0f;
    b2Fixture* hit = nullptr;

private:
    b2CircleShape circle_;
    b2ShapeCastInput input_;
};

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
        Vector2 o = scene.origin(i), move = scene.direction(i) * distance, end = o + move;
        NearestCircleHit callback({o.x, o.y}, {move.x, move.y});
        // The box spans both ends of the sweep, grown by the radius. From (10, 10) moving (0.5, 0)
        // it runs from (9.88, 9.88) to (10.62, 10.12). A long diagonal sweep gets a large box, so
        // many fixtures that it misses are shape-cast too.
        b2AABB sweep;
        sweep.lowerBound.Set(std::min(o.x, end.x) - kCastRadius,
                             std::min(o.y, end.y) - kCastRadius);
        sweep.upperBound.Set(std::max(o.x, end.x) + kCastRadius,
                             std::max(o.y, end.y) + kCastRadius);
        scene.world().QueryAABB(&callback, sweep);
        hits += callback.hit ? 1 : 0;
        benchmark::DoNotOptimize(callback.hit);
        ++i;
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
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

// The rope's drag cost: one SetNavigatorPosition of 0.5 world units (five steps plus the
// final one, each a pivot search over the whole rope) on a straight rope of 100, 1000 and
// 5000 points, among 10, 40 and 100 octagonal obstacles that the rope never touches
// (target: 1000 points among 40 obstacles, median <= 1 ms; cost linear in points); and the
// same move where one obstacle sits by the rope's end, so that every other move bends the
// rope around its corner and the next straightens it again (target: median <= 1 ms).
// loodash_bench --benchmark_filter=Rope --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rope/RopeController.h"

namespace {
constexpr float kPointSpacing = 0.1f;  // the rope's default spacing

std::vector<Vector2> Octagon(float radius) {
    std::vector<Vector2> corners;
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 0.785398f;
        corners.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return corners;
}

// A straight rope along y = 0 among `obstacles` octagons spread above and below it, clear
// of it; `wrapAtEnd` moves the last one to just above the rope's end, where a move of the
// navigator upwards makes the rope bend around its lower corner.
struct RopeScene {
    RopeController* rope = nullptr;
    std::vector<PolygonCollider2DMirror> mirrors;
    float length = 0.0f;

    RopeScene(int points, int obstacles, bool wrapAtEnd) {
        length = kPointSpacing * static_cast<float>(points - 1);
        FrameLoop::Reset();
        GameObject* root = GameObject::Create("Rope");
        rope = root->AddComponent<RopeController>();
        rope->line = root->AddComponent<LineRenderer>();
        rope->navigator = GameObject::Create("Navigator")->AddComponent<RopeNavigatorController>();
        rope->layermaskObstacle = 1 << 8;
        mirrors.reserve(static_cast<size_t>(obstacles));
        for (int i = 0; i < obstacles; ++i) {
            GameObject* obstacle = GameObject::Create("Obstacle");
            obstacle->SetLayer(8);
            const bool byTheEnd = wrapAtEnd && i == obstacles - 1;
            // Above and below the rope, spread along it.
            const float y = (i % 2 == 0 ? 1.0f : -1.0f) * (1.5f + static_cast<float>(i % 5));
            const float x = length * static_cast<float>(i) / static_cast<float>(obstacles);
            obstacle->transform()->SetPosition(byTheEnd ? Vector3{length - 1.2f, 1.2f, 0.0f}
                                                        : Vector3{x, y, 0.0f});
            auto* polygon = obstacle->AddComponent<PolygonCollider2D>();
            polygon->SetPoints(Octagon(byTheEnd ? 1.0f : 0.5f));
            mirrors.emplace_back(polygon, rope->lineWidth2);
        }
        rope->SetObstacles(&mirrors);
        rope->Init({length, 0.0f});
    }
    ~RopeScene() { FrameLoop::Reset(); }

    int Bends() const {
        int bends = 0;
        for (const auto& point : rope->points.points)
            bends += point->isCollided ? 1 : 0;
        return bends;
    }
};

// Arguments: rope points, obstacles.
void BM_RopeSetNavigatorPosition(benchmark::State& state) {
    RopeScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    bool up = true;
    for (auto _ : state) {
        scene.rope->SetNavigatorPosition({scene.length, up ? 0.5f : 0.0f});
        up = !up;
    }
    state.counters["points"] = static_cast<double>(scene.rope->points.points.size());
}

// Arguments: rope points, obstacles (one of them by the rope's end).
void BM_RopeWrapUnwrap(benchmark::State& state) {
    RopeScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    scene.rope->SetNavigatorPosition({scene.length, 0.5f});
    const int wrapped = scene.Bends();
    scene.rope->SetNavigatorPosition({scene.length, 0.0f});
    const int straight = scene.Bends();
    if (wrapped <= straight) {
        state.SkipWithError("the rope does not bend around the obstacle by its end");
        return;
    }
    bool up = true;
    for (auto _ : state) {
        scene.rope->SetNavigatorPosition({scene.length, up ? 0.5f : 0.0f});
        up = !up;
    }
    state.counters["points"] = static_cast<double>(scene.rope->points.points.size());
    state.counters["obstacles"] = static_cast<double>(state.range(1));
    state.counters["bends_wrapped"] = wrapped - straight;
}
BENCHMARK(BM_RopeWrapUnwrap)
    ->ArgNames({"points", "obstacles"})
    ->ArgsProduct({{100, 1000, 5000}, {40}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RopeSetNavigatorPosition)
    ->ArgNames({"points", "obstacles"})
    ->ArgsProduct({{100, 1000, 5000}, {10, 40, 100}})
    ->Unit(benchmark::kMillisecond);
}  // namespace

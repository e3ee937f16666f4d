// The rope's drag cost: one SetNavigatorPosition of 0.5 world units (five steps plus the
// final one, each a pivot search over the whole rope) on a straight rope of 100, 1000 and
// 5000 points, among 10, 40 and 100 octagonal obstacles that the rope never touches.
// Target: 1000 points among 40 obstacles, median <= 1 ms; cost linear in points.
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

// Arguments: rope points, obstacles.
void BM_RopeSetNavigatorPosition(benchmark::State& state) {
    const auto points = static_cast<int>(state.range(0));
    const auto obstacles = static_cast<int>(state.range(1));
    const float ropeLength = kPointSpacing * static_cast<float>(points - 1);
    FrameLoop::Reset();
    GameObject* root = GameObject::Create("Rope");
    auto* rope = root->AddComponent<RopeController>();
    rope->line = root->AddComponent<LineRenderer>();
    rope->navigator = GameObject::Create("Navigator")->AddComponent<RopeNavigatorController>();
    rope->layermaskObstacle = 1 << 8;
    std::vector<PolygonCollider2DMirror> mirrors;
    for (int i = 0; i < obstacles; ++i) {
        GameObject* obstacle = GameObject::Create("Obstacle");
        obstacle->SetLayer(8);
        // Above and below the rope, spread along it.
        const float y = (i % 2 == 0 ? 1.0f : -1.0f) * (1.5f + static_cast<float>(i % 5));
        const float x = ropeLength * static_cast<float>(i) / static_cast<float>(obstacles);
        obstacle->transform()->SetPosition({x, y, 0.0f});
        auto* polygon = obstacle->AddComponent<PolygonCollider2D>();
        polygon->SetPoints(Octagon(0.5f));
        mirrors.emplace_back(polygon, rope->lineWidth2);
    }
    rope->SetObstacles(&mirrors);
    rope->Init({ropeLength, 0.0f});
    bool up = true;
    for (auto _ : state) {
        rope->SetNavigatorPosition({ropeLength, up ? 0.5f : 0.0f});
        up = !up;
    }
    state.counters["points"] = static_cast<double>(rope->points.points.size());
    FrameLoop::Reset();
}
BENCHMARK(BM_RopeSetNavigatorPosition)
    ->ArgNames({"points", "obstacles"})
    ->ArgsProduct({{100, 1000, 5000}, {10, 40, 100}})
    ->Unit(benchmark::kMillisecond);
}  // namespace

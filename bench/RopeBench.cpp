// The rope's drag cost: one SetNavigatorPosition of 0.5 world units (five steps plus the
// final one, each a pivot search over the whole rope) on a straight rope of 1000 points,
// among 40 octagonal obstacles that the rope never touches. Target: median <= 1 ms.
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
constexpr int kObstacles = 40;
constexpr float kRopeLength = 99.9f;  // 1000 points at the default spacing of 0.1

std::vector<Vector2> Octagon(float radius) {
    std::vector<Vector2> corners;
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 0.785398f;
        corners.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return corners;
}

void BM_RopeSetNavigatorPosition(benchmark::State& state) {
    FrameLoop::Reset();
    GameObject* root = GameObject::Create("Rope");
    auto* rope = root->AddComponent<RopeController>();
    rope->line = root->AddComponent<LineRenderer>();
    rope->navigator = GameObject::Create("Navigator")->AddComponent<RopeNavigatorController>();
    rope->layermaskObstacle = 1 << 8;
    std::vector<PolygonCollider2DMirror> mirrors;
    for (int i = 0; i < kObstacles; ++i) {
        GameObject* obstacle = GameObject::Create("Obstacle");
        obstacle->SetLayer(8);
        // Above and below the rope, spread along it.
        const float y = (i % 2 == 0 ? 1.0f : -1.0f) * (1.5f + static_cast<float>(i % 5));
        obstacle->transform()->SetPosition({2.5f * static_cast<float>(i), y, 0.0f});
        auto* polygon = obstacle->AddComponent<PolygonCollider2D>();
        polygon->SetPoints(Octagon(0.5f));
        mirrors.emplace_back(polygon, rope->lineWidth2);
    }
    rope->SetObstacles(&mirrors);
    rope->Init({kRopeLength, 0.0f});
    bool up = true;
    for (auto _ : state) {
        rope->SetNavigatorPosition({kRopeLength, up ? 0.5f : 0.0f});
        up = !up;
    }
    state.counters["points"] = static_cast<double>(rope->points.points.size());
    FrameLoop::Reset();
}
BENCHMARK(BM_RopeSetNavigatorPosition)->Unit(benchmark::kMillisecond);
}  // namespace

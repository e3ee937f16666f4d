// Rendering: one offscreen software frame of a busy scene (300 world shapes, 20 lines, 40 screen
// sprites and labels) at 540x960, target median <= 4 ms; and render start-up (backend, sprite
// and layer assets) plus the first frame of an empty scene headless at the default logical
// screen, target <= 100 ms.
// Compare medians: loodash_bench --benchmark_filter=Render --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

constexpr const char* kWorldSprites[] = {"Circle", "RoundedRect", "Star",
                                         "Square", "Capsule",     "Heart"};
constexpr const char* kScreenSprites[] = {"Button", "Panel", "RoundButton", "Coin"};

// Run before and after a benchmark, because these systems are static and would carry objects,
// passes and loaded assets over into the next one.
void FreshRenderWorld() {
    FrameLoop::Reset();
    RenderSystem::Reset();
    SpriteLibrary::Reset();
    SortingLayers::Reset();
    FontLibrary::Reset();
}

void AddCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
}

void AddWorldShapes(std::mt19937& random) {
    std::uniform_real_distribution<float> x(-2.8f, 2.8f), y(-5.0f, 5.0f), size(0.3f, 0.8f),
        channel(0.2f, 1.0f), angle(0.0f, 360.0f);
    for (int i = 0; i < 300; ++i) {
        GameObject* shape = GameObject::Create("Shape" + std::to_string(i));
        shape->transform()->SetPosition({x(random), y(random), 0.0f});
        shape->transform()->SetEulerAngles({0.0f, 0.0f, angle(random)});
        auto* sprite = shape->AddComponent<SpriteRenderer>();
        // Six sprites against seven sorting orders share no factor, so each sprite appears in each
        // order within 42 shapes, mixing shapes across the orders.
        sprite->sprite = kWorldSprites[i % std::size(kWorldSprites)];
        sprite->size = {size(random), size(random)};
        sprite->color = Color(channel(random), channel(random), channel(random));
        sprite->sortingOrder = i % 7;
    }
    for (int i = 0; i < 20; ++i) {
        auto* line = GameObject::Create("Line" + std::to_string(i))->AddComponent<LineRenderer>();
        std::vector<Vector3> points;
        // Six points make five segments per line, 100 segments in all.
        for (int p = 0; p < 6; ++p)
            points.emplace_back(x(random), y(random), 0.0f);
        line->SetPositions(points);
        line->startWidth = 0.12f;
        line->endWidth = 0.05f;
        if (i % 2 == 0) line->material.mainTexture = {64, 32};  // half of them dashed
    }
}

void AddScreenItems() {
    // The pass is only registered here; its body runs whenever a frame is built. It captures
    // nothing, so it can outlive this function.
    RenderSystem::AddScreenPass(0, [](DrawList& list) {
        for (int i = 0; i < 30; ++i) {
            // Five columns and six rows; i / 5 is meant as integer division. Item 7 is column 2,
            // row 1, at (220, 180).
            Rect at(20.0f + (i % 5) * 100.0f, 40.0f + (i / 5) * 140.0f, 90.0f, 60.0f);
            list.Sprite(kScreenSprites[i % std::size(kScreenSprites)], at,
                        Color::FromHex(0x5AC8FA));
        }
        for (int i = 0; i < 10; ++i) {
            // Labels step by 80 from y = 900 for Level 1 to y = 180 for Level 10.
            list.Text("Level " + std::to_string(i + 1),
                      Rect(20.0f, 900.0f - i * 80.0f, 300.0f, 60.0f), 36.0f, Color::white(),
                      TextAlign::MiddleLeft, i % 2 == 0);
        }
    });
}

void BM_RenderOffscreenBusyFrame(benchmark::State& state) {
    FreshRenderWorld();
    RenderSystem::SetScreenSize(540, 960);
    RenderSystem::SetBackend(std::make_unique<OffscreenRenderBackend>());
    AddCamera();
    // A fixed seed keeps the shapes, and so the triangle count, the same from run to run.
    std::mt19937 random(7);
    AddWorldShapes(random);
    AddScreenItems();
    RenderSystem::RenderFrame();  // tessellation and text caches warm, as after the first frame
    // Built into a separate list before timing starts, just to read the triangle count; the
    // counter shows how heavy the measured frame was.
    DrawList counted;
    RenderSystem::BuildFrame(counted);
    for (auto _ : state)
        RenderSystem::RenderFrame();
    state.counters["triangles"] = counted.triangleCount();
    FreshRenderWorld();
}
BENCHMARK(BM_RenderOffscreenBusyFrame)->Unit(benchmark::kMillisecond);

void BM_RenderStartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Clearing the previous iteration's world is not part of start-up, so the clock stops for
        // it. Without this reset, later iterations would find the assets already loaded and
        // measure less than a real start.
        state.PauseTiming();
        FreshRenderWorld();
        state.ResumeTiming();
        RenderSystem::SetBackend(std::make_unique<OffscreenRenderBackend>());
        RenderSystem::Install();
        // The returned names are ignored; the call is made for the loading it triggers.
        SpriteLibrary::Names();  // start-up loads the sprite and layer assets too
        SortingLayers::names();
        // No screen size is set in this benchmark, so the frame uses the default one.
        AddCamera();
        RenderSystem::RenderFrame();
    }
    // Clears what the last iteration left behind, as the reset in the loop runs only at the start
    // of an iteration.
    FreshRenderWorld();
}
BENCHMARK(BM_RenderStartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// The whole game's figures, measured on the real game booted in-process:
// - frame cost of game logic and physics (no drawing) on every shipped level while its
//   recorded solution plays: median and worst frame in µs, the level-loading frame excluded
//   (target: median <= 50 µs, worst <= 1 ms);
// - LoadLevel of every level, the first time (asset read and parsed) and again (cached)
//   (target: first <= 10 ms, again <= 2 ms);
// - one offscreen software frame at 540x960 of the main menu and of the busiest draw and
//   rope levels (target: median <= 4 ms).
// loodash_bench --benchmark_filter='Game|Level' --benchmark_format=json
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "engine/assets/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameManager.h"
#include "game/core/UserConfig.h"
#include "game/menukit/UIManager.h"

namespace {
using Clock = std::chrono::steady_clock;

std::string LoadCommand(const BenchGame::LevelScript& script) {
    return std::string(R"({"cmd": "load", "mode": ")") +
           (script.mode == "rope" ? "RopeRescue" : "DrawPee") + R"(", "level": )" +
           std::to_string(script.level) + "}";
}

void BM_LevelFrames(benchmark::State& state, BenchGame::LevelScript script) {
    BenchGame& game = BenchGame::Get();
    BenchGame::ReplayFrames frames;
    for (auto _ : state)
        frames = game.Replay(script.file);
    state.counters["median_us"] = BenchGame::Median(frames.micros);
    state.counters["worst_us"] =
        frames.micros.empty() ? 0.0 : *std::max_element(frames.micros.begin(), frames.micros.end());
    state.counters["frames"] = static_cast<double>(frames.micros.size());
    state.counters["failed_commands"] = frames.failedCommands;
}

// Milliseconds that one LoadLevel of the script's level takes; a frame then runs so the
// level unloaded next time has really gone.
double TimedLoad(const BenchGame::LevelScript& script) {
    GameManager* manager = GameManager::Instance();
    manager->mode = script.mode == "rope" ? Mode::RopeRescue : Mode::DrawPee;
    if (manager->mode == Mode::RopeRescue)
        UserConfig::Instance().SetCurLevelRopeRescue(script.level);
    else
        UserConfig::Instance().SetCurLevel(script.level);
    const auto start = Clock::now();
    manager->LoadLevel();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    BenchGame::Get().Command(R"({"cmd": "step", "frames": 1})");
    return ms;
}

void BM_LevelLoad(benchmark::State& state, bool cached) {
    BenchGame::Get();
    std::vector<double> loads;
    for (auto _ : state) {
        loads.clear();
        for (const auto& script : BenchGame::WinningScripts()) {
            if (!cached)
                Resources::Clear();
            else
                TimedLoad(script);  // warm the asset cache
            loads.push_back(TimedLoad(script));
        }
    }
    state.counters["median_ms"] = BenchGame::Median(loads);
    state.counters["worst_ms"] =
        loads.empty() ? 0.0 : *std::max_element(loads.begin(), loads.end());
    state.counters["levels"] = static_cast<double>(loads.size());
}

int TrianglesOnScreen() {
    DrawList list;
    RenderSystem::BuildFrame(list);
    return list.triangleCount();
}

// The level of the mode whose first frame draws the most triangles.
std::string BusiestLevelLoad(const std::string& mode) {
    BenchGame& game = BenchGame::Get();
    std::string busiest;
    int most = -1;
    for (const auto& script : BenchGame::WinningScripts()) {
        if (script.mode != mode || !game.Command(LoadCommand(script))) continue;
        game.Command(R"({"cmd": "step", "frames": 5})");
        if (int triangles = TrianglesOnScreen(); triangles > most) {
            most = triangles;
            busiest = LoadCommand(script);
        }
    }
    return busiest;
}

void TimeOffscreenFrames(benchmark::State& state) {
    RenderSystem::SetBackend(std::make_unique<OffscreenRenderBackend>());
    RenderSystem::RenderFrame();  // caches warm, as after the first frame
    for (auto _ : state)
        RenderSystem::RenderFrame();
    state.counters["triangles"] = TrianglesOnScreen();
    RenderSystem::SetBackend(std::make_unique<NullRenderBackend>());
}

void BM_GameRenderMainMenu(benchmark::State& state) {
    BenchGame& game = BenchGame::Get();
    GameManager::Instance()->RecycleLevel();
    UIManager::Instance()->ShowMainMenu();
    game.Command(R"({"cmd": "step", "frames": 60})");
    TimeOffscreenFrames(state);
}

void BM_GameRenderBusiestLevel(benchmark::State& state, std::string mode) {
    BenchGame& game = BenchGame::Get();
    const std::string load = BusiestLevelLoad(mode);
    if (load.empty() || !game.Command(load)) {
        state.SkipWithError(("no " + mode + " level loads").c_str());
        return;
    }
    game.Command(R"({"cmd": "step", "frames": 30})");
    state.SetLabel(load);
    TimeOffscreenFrames(state);
}

// Registered at start-up because the levels are found on disk.
const bool registered = [] {
    for (const auto& script : BenchGame::WinningScripts())
        benchmark::RegisterBenchmark(
            ("BM_LevelFrames/" + script.mode + "/" + std::to_string(script.level)).c_str(),
            BM_LevelFrames, script)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LevelLoad/first", BM_LevelLoad, false)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LevelLoad/again", BM_LevelLoad, true)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GameRender/MainMenu", BM_GameRenderMainMenu)
        ->Unit(benchmark::kMillisecond);
    for (const char* mode : {"draw", "rope"})
        benchmark::RegisterBenchmark(("BM_GameRender/Busiest/" + std::string(mode)).c_str(),
                                     BM_GameRenderBusiestLevel, std::string(mode))
            ->Unit(benchmark::kMillisecond);
    return true;
}();
}  // namespace

// The whole game's figures, measured on the real game booted in-process:
// - frame cost of game logic and physics (no drawing) on every shipped level while its
//   recorded solution plays to its win: median and worst frame in µs, the level-loading frame
//   excluded, with the commands refused and whether the level was won
//   (target: median <= 50 µs, worst <= 0.3 ms, no command refused, every level won);
// - LoadLevel of every level in CPU time on one core, the first time (the level's asset read
//   and parsed, after what the loading bar reads ahead) and again (cached), with the level
//   of the worst load (target: first <= 2 ms, again <= 0.5 ms);
// - one offscreen software frame of the main menu and of the busiest draw and rope levels,
//   at the 1080x1920 logical screen and at 540x960, each on one core and on all cores
//   (targets on one core: <= 3 ms at 1080x1920, <= 1 ms at 540x960).
// loodash_bench --benchmark_filter='Game|Level' --benchmark_format=json
#include <benchmark/benchmark.h>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/assets/Resources.h"
#include "engine/base/WorkerPool.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/UserConfig.h"
#include "game/menukit/UIManager.h"
#include "tests/support/OneCpu.h"

namespace {
constexpr int kLogicalWidth = 1080;
constexpr int kLogicalHeight = 1920;

struct RenderCase {
    int width;
    int height;
    bool oneCore;
    std::string Size() const { return std::to_string(width) + "x" + std::to_string(height); }
    std::string Name() const { return Size() + (oneCore ? "/cores:1" : "/cores:all"); }
    std::string Label() const {
        return Size() + (oneCore
                             ? " on 1 core"
                             : " on all " + std::to_string(WorkerPool::CallerCpus()) + " cores");
    }
};

std::vector<RenderCase> RenderCases() {
    std::vector<RenderCase> cases;
    for (bool oneCore : {true, false}) {
        cases.push_back({kLogicalWidth, kLogicalHeight, oneCore});
        cases.push_back({kLogicalWidth / 2, kLogicalHeight / 2, oneCore});
    }
    return cases;
}

std::string LoadCommand(const BenchGame::LevelScript& script) {
    return std::string(R"({"cmd": "load", "mode": ")") +
           (script.mode == "rope" ? "RopeRescue" : "DrawPee") + R"(", "level": )" +
           std::to_string(script.level) + "}";
}

void BM_LevelFrames(benchmark::State& state, BenchGame::LevelScript script) {
    BenchGame& game = BenchGame::Get();
    BenchGame::ReplayFrames frames;
    for (auto _ : state)
        frames = game.Replay(script);
    state.counters["median_us"] = BenchGame::Median(frames.micros);
    state.counters["worst_us"] =
        frames.micros.empty() ? 0.0 : *std::max_element(frames.micros.begin(), frames.micros.end());
    state.counters["frames"] = static_cast<double>(frames.micros.size());
    state.counters["failed_commands"] = frames.failedCommands;
    state.counters["won"] = frames.won ? 1 : 0;
}

// CPU milliseconds that one LoadLevel of the script's level takes; a frame then runs so the
// level unloaded next time has really gone.
double TimedLoad(const BenchGame::LevelScript& script) {
    GameManager* manager = GameManager::Instance();
    manager->mode = script.mode == "rope" ? Mode::RopeRescue : Mode::DrawPee;
    if (manager->mode == Mode::RopeRescue)
        UserConfig::Instance().SetCurLevelRopeRescue(script.level);
    else
        UserConfig::Instance().SetCurLevel(script.level);
    const double start = BenchGame::ThreadCpuMicros();
    manager->LoadLevel();
    const double ms = (BenchGame::ThreadCpuMicros() - start) / 1000.0;
    BenchGame::Get().Command(R"({"cmd": "step", "frames": 1})");
    return ms;
}

// The asset cache as a freshly booted game has it when a level is first loaded: only what the
// loading bar read ahead. The allocator's deferred tidying of the dropped cache is done here,
// untimed: the game never drops its whole cache, so no load of its pays for that.
void ForgetLoadedLevels() {
    Resources::Clear();
    for (const char* path : LoadingManager::ReadAheadAssets())
        Resources::LoadPrefab(path);
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void BM_LevelLoad(benchmark::State& state, bool cached) {
    BenchGame::Get();
    std::vector<double> loads;
    std::string worstLevel;
    double worst = 0.0;
    OneCpu pin;
    for (auto _ : state) {
        loads.clear();
        worst = 0.0;
        for (const auto& script : BenchGame::WinningScripts()) {
            if (!cached)
                ForgetLoadedLevels();
            else
                TimedLoad(script);  // warm the asset cache
            loads.push_back(TimedLoad(script));
            if (loads.back() > worst) {
                worst = loads.back();
                worstLevel = script.mode + " " + std::to_string(script.level);
            }
        }
    }
    state.counters["median_ms"] = BenchGame::Median(loads);
    state.counters["worst_ms"] = worst;
    state.counters["levels"] = static_cast<double>(loads.size());
    state.SetLabel("worst: " + worstLevel);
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

// The offscreen frame at a logical screen size, on one CPU (one band, drawn inline) or on
// every CPU the process may use; the game runs two frames at that size first so the UI has
// laid itself out for it.
void TimeOffscreenFrames(benchmark::State& state, const RenderCase& how) {
    RenderSystem::SetScreenSize(how.width, how.height);
    BenchGame::Get().Command(R"({"cmd": "step", "frames": 2})");
    RenderSystem::SetBackend(std::make_unique<OffscreenRenderBackend>());
    WorkerPool::Shared();  // started from every CPU the process may use, before any pinning
    {
        std::optional<OneCpu> pin;
        if (how.oneCore) pin.emplace();
        RenderSystem::RenderFrame();  // caches warm, as after the first frame
        for (auto _ : state)
            RenderSystem::RenderFrame();
        state.counters["threads"] = WorkerPool::Shared().Width();
    }
    state.counters["triangles"] = TrianglesOnScreen();
    RenderSystem::SetBackend(std::make_unique<NullRenderBackend>());
    RenderSystem::SetScreenSize(kLogicalWidth, kLogicalHeight);
}

void BM_GameRenderMainMenu(benchmark::State& state, RenderCase how) {
    BenchGame& game = BenchGame::Get();
    GameManager::Instance()->RecycleLevel();
    UIManager::Instance()->HideAllMenus();
    UIManager::Instance()->ShowMainMenu();
    game.Command(R"({"cmd": "step", "frames": 60})");
    state.SetLabel("MainMenu " + how.Label());
    TimeOffscreenFrames(state, how);
}

void BM_GameRenderBusiestLevel(benchmark::State& state, std::string mode, RenderCase how) {
    BenchGame& game = BenchGame::Get();
    static std::map<std::string, std::string> busiest;
    if (!busiest.count(mode)) busiest[mode] = BusiestLevelLoad(mode);
    const std::string& load = busiest[mode];
    if (load.empty() || !game.Command(load)) {
        state.SkipWithError(("no " + mode + " level loads").c_str());
        return;
    }
    game.Command(R"({"cmd": "step", "frames": 30})");
    state.SetLabel(load + " " + how.Label());
    TimeOffscreenFrames(state, how);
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
    for (const RenderCase& how : RenderCases()) {
        benchmark::RegisterBenchmark(("BM_GameRender/MainMenu/" + how.Name()).c_str(),
                                     BM_GameRenderMainMenu, how)
            ->Unit(benchmark::kMillisecond);
        for (const char* mode : {"draw", "rope"})
            benchmark::RegisterBenchmark(
                ("BM_GameRender/Busiest/" + std::string(mode) + "/" + how.Name()).c_str(),
                BM_GameRenderBusiestLevel, std::string(mode), how)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();
}  // namespace

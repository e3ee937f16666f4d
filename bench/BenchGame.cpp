// BenchGame: boots the game the way the executable does and times its frames through the
// frame loop's first and last hooks, so the figures are the game's own frame cost. Frames
// are timed in the main thread's CPU time: on a shared machine, wall time mostly measures
// when the scheduler let the thread run.
#include "bench/BenchGame.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/Driver.h"
#include "app/GameBoot.h"
#include "app/GameCommands.h"
#include "engine/base/Debug.h"
#include "engine/scene/FrameLoop.h"

namespace {
using Json = nlohmann::json;

struct FrameTimer {
    double start = 0.0;
    std::vector<double>* sink = nullptr;

    void Install() {
        FrameLoop::AddHook(FrameLoop::Phase::Input,
                           [this] { start = BenchGame::ThreadCpuMicros(); });
        FrameLoop::AddHook(FrameLoop::Phase::Draw, [this] {
            if (sink) sink->push_back(BenchGame::ThreadCpuMicros() - start);
        });
    }
};

FrameTimer& Timer() {
    static FrameTimer timer;
    return timer;
}

// Stays null when the boot fails early, which Command checks for.
std::unique_ptr<Driver>& TheDriver() {
    static std::unique_ptr<Driver> driver;
    return driver;
}

bool IsLoadCommand(const std::string& line) {
    return line.find("\"cmd\": \"load\"") != std::string::npos ||
           line.find("\"cmd\":\"load\"") != std::string::npos;
}

// Checks of what a fresh process has logged or spawned (analytics indices, pooled objects)
// do not hold in a long session; the win itself is checked from the state instead.
bool HoldsOnlyInAFreshProcess(const std::string& line) {
    const Json command = Json::parse(line, nullptr, false);
    if (command.is_discarded() || command.value("cmd", "") != "expect" ||
        !command.contains("query"))
        return false;
    const std::string query = command["query"].value("cmd", "");
    return query == "analytics" || query == "find";
}

Json State() {
    return TheDriver() ? TheDriver()->Handle({{"cmd", "state"}}) : Json();
}

bool Shows(const char* menu) {
    const Json state = State();
    return state.contains("menus") && state["menus"].value(menu, false);
}

// The prompt comes up on every fifth level load and would take the solution's strokes.
void CloseTheRatingPrompt(BenchGame& game) {
    if (!Shows("RateMenu")) return;
    game.Command(R"({"cmd": "click", "name": "CloseBtn", "under": "RateMenu"})");
    game.Command(R"({"cmd": "wait", "seconds": 0.5})");
}

// The win menu fills its reward bar and may offer a skin, which is turned down.
void LetTheWinMenuFinish(BenchGame& game) {
    game.Command(R"({"cmd": "wait", "seconds": 4.0})");
    for (int tries = 0; Shows("TrySkinMenu") && tries < 10; ++tries) {
        game.Command(R"({"cmd": "click", "name": "LoseItBtn", "under": "TrySkinMenu"})");
        game.Command(R"({"cmd": "wait", "seconds": 0.5})");
    }
}

bool ShowsTheWinOf(const BenchGame::LevelScript& level) {
    const Json state = State();
    if (!state.contains("menus") || !state["menus"].value("WinMenu", false)) return false;
    const char* key = level.mode == "rope" ? "curLevelRopeRescue" : "curLevel";
    return state["profile"].value(key, 0) == level.level + 1;
}
}  // namespace

BenchGame::BenchGame() {
    std::string error;
    auto cl = CommandLine::Parse({"--headless", "--drive", "--ad-fill", "0"}, error);
    // Static, so the folder object outlives this constructor; the preference store set up below
    // keeps its database there.
    static std::optional<DataDirectory> data = DataDirectory::Prepare(std::nullopt, true, error);
    if (!cl || !data) {
        Debug::LogError("bench: the game cannot boot: " + error);
        return;
    }
    GameBoot::ConfigureEngine(*cl, *data);
    if (!GameBoot::OpenFirstScene()) Debug::LogError("bench: the game's scenes cannot be loaded");
    GameCommands::Register();
    TheDriver() = std::make_unique<Driver>();
    Timer().Install();
    // Runs while sink is still null, so the frames before the game is ready are not recorded. It
    // must not go through Get(), whose static is still being built here.
    Command(R"({"cmd": "ready"})");
}

BenchGame& BenchGame::Get() {
    static BenchGame game;
    return game;
}

std::vector<BenchGame::LevelScript> BenchGame::WinningScripts() {
    std::vector<LevelScript> scripts;
    const std::regex winning(R"(Level(\d+)\.jsonl)");
    for (const char* mode : {"draw", "rope"}) {
        const std::filesystem::path folder = std::filesystem::path(LOODASH_LEVEL_SCRIPTS) / mode;
        // A missing folder is skipped, because iterating over it would throw.
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::smatch match;
            const std::string name = entry.path().filename().string();
            // The whole name must match: Level12.jsonl gives level 12, while Level12b.jsonl is
            // passed over.
            if (std::regex_match(name, match, winning))
                scripts.push_back({mode, std::stoi(match[1]), entry.path().string()});
        }
    }
    // Directory order is unspecified. Levels compare as numbers, so 2 comes before 10, and "draw"
    // sorts before "rope".
    std::sort(scripts.begin(), scripts.end(), [](const LevelScript& a, const LevelScript& b) {
        return a.mode != b.mode ? a.mode < b.mode : a.level < b.level;
    });
    return scripts;
}

bool BenchGame::Command(const std::string& line) {
    if (!TheDriver()) return false;
    return TheDriver()->HandleLine(line).value("ok", false);
}

BenchGame::ReplayFrames BenchGame::Replay(const LevelScript& level) {
    ReplayFrames result;
    std::ifstream script(level.file);
    std::vector<double> discarded;
    for (std::string line; std::getline(script, line);) {
        if (line.empty() || line[0] == '#' || HoldsOnlyInAFreshProcess(line)) continue;
        const bool load = IsLoadCommand(line);
        Timer().sink = load ? &discarded : &result.micros;
        if (!Command(line)) ++result.failedCommands;
        Timer().sink = nullptr;
        if (load) CloseTheRatingPrompt(*this);
    }
    result.won = ShowsTheWinOf(level);
    LetTheWinMenuFinish(*this);
    return result;
}

double BenchGame::ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double BenchGame::Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    // Takes the upper middle of an even count: for 1, 2, 3, 4 it is index 2, giving 3. The values
    // are a copy, so reordering them leaves the caller's list alone.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Long sessions stay healthy: one game, booted as the executable boots it, replays every
// level's recorded solution in a loop — at least 500 levels by default, $LOODASH_SOAK_LEVELS
// to change it — and afterwards its resident memory is within 5 % of what it was after the
// first loop, no error was reported, and the profile is what the levels played make it.
// The scripts were recorded for a fresh process: their expectations on analytics event
// positions, and on the first object of a name (pooled effects pile up copies of one name),
// cannot hold in a long session. Those are left out; the expectations on the game's state
// are kept, and each draw script must also have logged its level's win since it began.
// Between levels the soak does what a player does and the scripts leave out: it lets the win
// menu finish, turns down the skin offer that every fifth win brings, and closes the rating
// prompt that then comes with the next level. The desktop stand-ins for the analytics SDK and
// the audio device keep every event and sound for the driver to list (a device sends them
// on); after each loop the soak starts them afresh, so the figure is the game's own memory. Under
// AddressSanitizer the memory figure is not compared: its quarantine grows by design (the leak
// checker covers that build instead).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/Driver.h"
#include "app/GameBoot.h"
#include "app/GameCommands.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Debug.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
constexpr int kDefaultLevels = 500;
constexpr double kMemoryTolerance = 0.05;
// The rating prompt's pop-out, after which it no longer takes presses.
constexpr double kPromptCloseSeconds = 0.5;
// Long enough for the win menu's reward bar to fill and bring up the skin offer.
constexpr double kWinMenuSeconds = 4.0;
// The skin offer's decline button appears after a delay; it is tried this often.
constexpr int kDeclineTries = 10;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryComparable = false;
#else
constexpr bool kMemoryComparable = true;
#endif

struct LevelScript {
    std::string mode;  // "draw" or "rope"
    int level = 0;
    std::vector<Json> commands;
};

int LevelsToPlay() {
    const char* text = std::getenv("LOODASH_SOAK_LEVELS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : kDefaultLevels;
}

std::vector<Json> ReadCommands(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Json> commands;
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos && line[0] != '#')
            commands.push_back(Json::parse(line, nullptr, false));
    return commands;
}

// Every winning solution, draw levels first, each mode in level order.
std::vector<LevelScript> WinningScripts() {
    std::vector<LevelScript> scripts;
    const std::regex winning(R"(Level(\d+)\.jsonl)");
    for (const char* mode : {"draw", "rope"}) {
        const fs::path folder = fs::path(LOODASH_LEVEL_SCRIPTS) / mode;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::smatch match;
            const std::string name = entry.path().filename().string();
            if (std::regex_match(name, match, winning))
                scripts.push_back({mode, std::stoi(match[1]), ReadCommands(entry.path())});
        }
    }
    std::sort(scripts.begin(), scripts.end(), [](const LevelScript& a, const LevelScript& b) {
        return a.mode != b.mode ? a.mode < b.mode : a.level < b.level;
    });
    return scripts;
}

// The process's own anonymous memory (heap and stacks): mapped code and files may be
// dropped and read back by the system at any time, so they do not say whether the game grows.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("RssAnon:")) return std::atol(line.c_str() + 8);
    return 0;
}

bool HoldsOnlyInAFreshProcess(const Json& command) {
    if (command.value("cmd", "") != "expect" || !command.contains("query")) return false;
    const std::string query = command["query"].value("cmd", "");
    return query == "analytics" || query == "find";
}

class SoakTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto cl = CommandLine::Parse({"--headless", "--drive", "--ad-fill", "0"}, error);
        auto prepared = DataDirectory::Prepare(std::nullopt, true, error);
        ASSERT_TRUE(cl && prepared) << error;
        data = std::make_unique<DataDirectory>(std::move(*prepared));
        GameBoot::ConfigureEngine(*cl, *data);
        ASSERT_TRUE(GameBoot::OpenFirstScene());
        GameCommands::Register();
        driver = std::make_unique<Driver>();
    }
    static void TearDownTestSuite() {
        driver.reset();
        GameBoot::Shutdown();
        data.reset();
    }

    static Json Ask(const Json& command) { return driver->Handle(command); }
    // Read from the service itself: the driver's answer lists every event so far, and
    // building it after each level would grow with the session and blur the memory figure.
    static const std::vector<AnalyticsEvent>& Events() {
        return PlatformServices::analytics().events();
    }

    // Plays one script; false (with the failure reported) when a command is refused or the
    // level's win was not logged.
    static bool Play(const LevelScript& script) {
        const size_t eventsBefore = Events().size();
        for (const Json& command : script.commands) {
            if (HoldsOnlyInAFreshProcess(command)) continue;
            Json answer = Ask(command);
            if (!answer.value("ok", false)) {
                Json state = Ask({{"cmd", "state"}});
                state.erase("profile");
                ADD_FAILURE() << script.mode << " level " << script.level << ": " << command.dump()
                              << " -> " << answer.dump() << "\n"
                              << state.dump();
                return false;
            }
            if (command.value("cmd", "") == "load") CloseTheRatingPrompt();
        }
        return script.mode != "draw" || WonSince(eventsBefore, script.level);
    }
    static void ForgetWhatTheStandInsRecorded() {
        PlatformServices::Provide(
            std::unique_ptr<AnalyticsService>(std::make_unique<JsonLinesAnalytics>()));
        if (NullAudioBackend* audio = AudioSystem::nullBackend()) audio->ClearStarted();
    }
    static bool Shows(const char* menu) {
        return Ask({{"cmd", "state"}})["menus"].value(menu, false);
    }
    static void LetTheWinMenuFinish() {
        Ask({{"cmd", "wait"}, {"seconds", kWinMenuSeconds}});
        for (int tries = 0; Shows("TrySkinMenu") && tries < kDeclineTries; ++tries) {
            Ask({{"cmd", "click"}, {"name", "LoseItBtn"}, {"under", "TrySkinMenu"}});
            Ask({{"cmd", "wait"}, {"seconds", kPromptCloseSeconds}});
        }
        EXPECT_FALSE(Shows("TrySkinMenu")) << "the skin offer could not be turned down";
    }
    static void CloseTheRatingPrompt() {
        if (!Shows("RateMenu")) return;
        EXPECT_TRUE(Ask({{"cmd", "click"}, {"name", "CloseBtn"}, {"under", "RateMenu"}})
                        .value("ok", false));
        Ask({{"cmd", "wait"}, {"seconds", kPromptCloseSeconds}});
    }
    static bool WonSince(size_t firstEvent, int level) {
        const std::vector<AnalyticsEvent>& events = Events();
        for (size_t i = firstEvent; i < events.size(); ++i)
            if (events[i].name == "level_win" && !events[i].params.empty() &&
                events[i].params[0].value() ==
                    AnalyticsParameter::Value(static_cast<long long>(level)))
                return true;
        ADD_FAILURE() << "draw level " << level << " logged no win";
        return false;
    }

    static inline std::unique_ptr<DataDirectory> data;
    static inline std::unique_ptr<Driver> driver;
};

TEST_F(SoakTest, EveryLevelInALoopKeepsMemoryFlatErrorsEmptyAndTheProfileRight) {
    const std::vector<LevelScript> scripts = WinningScripts();
    ASSERT_FALSE(scripts.empty()) << "no level solutions under " << LOODASH_LEVEL_SCRIPTS;
    const int loops =
        (LevelsToPlay() + static_cast<int>(scripts.size()) - 1) / static_cast<int>(scripts.size());
    ASSERT_TRUE(Ask({{"cmd", "ready"}}).value("ok", false));
    Debug::Clear();

    long afterFirstLoop = 0;
    Json profileAfterFirstLoop;
    int played = 0;
    for (int loop = 0; loop < loops; ++loop) {
        for (const LevelScript& script : scripts) {
            ASSERT_TRUE(Play(script)) << "loop " << loop;
            LetTheWinMenuFinish();
            ++played;
        }
        ForgetWhatTheStandInsRecorded();
        if (loop == 0) {
            afterFirstLoop = ResidentKilobytes();
            profileAfterFirstLoop = Ask({{"cmd", "state"}})["profile"];
        }
    }
    const long afterLastLoop = ResidentKilobytes();
    std::printf(
        "[ soak     ] %d levels in %d loops; resident %ld kB after the first, %ld kB "
        "after the last\n",
        played, loops, afterFirstLoop, afterLastLoop);
    RecordProperty("levels", played);
    RecordProperty("residentFirstLoopKb", static_cast<int>(afterFirstLoop));
    RecordProperty("residentLastLoopKb", static_cast<int>(afterLastLoop));

    if (kMemoryComparable) {
        EXPECT_LT(std::abs(afterLastLoop - afterFirstLoop), afterFirstLoop * kMemoryTolerance);
    }
    EXPECT_EQ(Debug::errors(), std::vector<std::string>{});

    // Only the skin-reward cycle moves on with more wins.
    Json profile = Ask({{"cmd", "state"}})["profile"];
    EXPECT_GE(profile["amountPlay"], 0);
    EXPECT_LE(profile["amountPlay"], 5);
    for (Json* each : {&profile, &profileAfterFirstLoop})
        for (const char* field : {"amountPlay", "idSkinReward", "typeSkinReward"})
            each->erase(field);
    EXPECT_EQ(profile, profileAfterFirstLoop) << "replaying the same levels changed the profile";
    int highestDraw = 0;
    for (const LevelScript& script : scripts)
        if (script.mode == "draw") highestDraw = std::max(highestDraw, script.level);
    // The profile, not the raw store: rope solutions set stored levels with `setpref`,
    // which the running profile does not read back.
    EXPECT_EQ(profile["bestLevel"], highestDraw + 1);
    for (const LevelScript& script : scripts) {
        if (script.mode == "draw") {
            EXPECT_EQ(PlayerPrefs::GetInt("playlevel_" + std::to_string(script.level)), 1);
        }
    }
}
}  // namespace

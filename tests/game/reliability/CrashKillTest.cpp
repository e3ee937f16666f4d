// Progress survives a crash: the game plays a session that writes the profile often
// (CrashSession.jsonl) and is killed with SIGKILL at seeded random moments. Each time the
// same data folder is opened again by a new game, which must open its store without
// complaint and find every entry the game had acknowledged before the kill, with nothing
// else changed: each entry is as it was after the last answered command or as the command
// in flight left it. A reference run without kills gives the entries after every command.
// Needs $LOODASH_BINARY (set by CTest); $LOODASH_CRASH_KILLS raises the number of kills.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "tests/engine/prefs/ScratchDir.h"
#include "tests/game/reliability/GameProcess.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {
constexpr unsigned kSeed = 20261223;
constexpr int kDefaultKills = 50;
constexpr const char* kPrefs = R"({"cmd": "prefs"})";

std::vector<std::string> SessionLines() {
    std::ifstream in(fs::path(__FILE__).parent_path() / "CrashSession.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

int Kills() {
    const char* text = std::getenv("LOODASH_CRASH_KILLS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : kDefaultKills;
}

// The store's entries as the driver lists them, or null when the answer is missing.
Json Entries(const std::optional<Json>& answer) {
    return answer && answer->value("ok", false) ? (*answer)["entries"] : Json();
}

// One entry of a listing; null stands for an absent key.
Json EntryOf(const Json& entries, const std::string& key) {
    return entries.contains(key) ? entries[key] : Json();
}

// Keys whose entry is neither as acknowledged before the kill nor as the command in flight
// would have left it.
std::vector<std::string> UnexplainedKeys(const Json& found, const Json& acknowledged,
                                         const Json& afterInFlight) {
    std::set<std::string> keys;
    for (const Json* entries : {&found, &acknowledged, &afterInFlight})
        for (auto& [key, value] : entries->items())
            keys.insert(key);
    std::vector<std::string> unexplained;
    for (const std::string& key : keys) {
        const Json value = EntryOf(found, key);
        if (value != EntryOf(acknowledged, key) && value != EntryOf(afterInFlight, key))
            unexplained.push_back(key + " = " + value.dump());
    }
    return unexplained;
}

std::vector<fs::path> KeptAsideFiles(const fs::path& dir) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            kept.push_back(entry.path());
    return kept;
}

class CrashKillTest : public testing::Test {
protected:
    void SetUp() override {
        auto found = GameProcess::Binary();
        if (!found) GTEST_SKIP() << "LOODASH_BINARY is not set; CTest sets it";
        binary = *found;
        session = SessionLines();
        ASSERT_FALSE(session.empty()) << "CrashSession.jsonl is missing or empty";
    }

    std::unique_ptr<GameProcess> Start(const fs::path& dataDir) {
        auto game = std::make_unique<GameProcess>(
            binary,
            std::vector<std::string>{"--headless", "--drive", "--ad-fill", "0", "--data-dir",
                                     dataDir.string()},
            dataDir.parent_path() / (dataDir.filename().string() + ".stderr"));
        EXPECT_TRUE(game->started()) << binary;
        return game;
    }

    // Plays the session once: the entries before it and after each command, and how long
    // each command took.
    void RunReference() {
        prefs_test::ScratchDir scratch;
        auto game = Start(scratch.path() / "data");
        afterCommand.push_back(Entries(game->Ask(kPrefs)));
        for (const std::string& line : session) {
            const auto start = Clock::now();
            auto answer = game->Ask(line);
            took.push_back(Clock::now() - start);
            ASSERT_TRUE(answer && answer->value("ok", false))
                << line << " -> " << (answer ? answer->dump() : "no answer");
            afterCommand.push_back(Entries(game->Ask(kPrefs)));
        }
        EXPECT_EQ(game->Finish(), 0) << game->ErrorOutput();
    }

    // The entries a new game finds in `dataDir`, and the errors it reported on opening it.
    std::pair<Json, Json> Reopen(const fs::path& dataDir) {
        auto game = Start(dataDir);
        Json entries = Entries(game->Ask(kPrefs));
        auto log = game->Ask(R"({"cmd": "log"})");
        EXPECT_EQ(game->Finish(), 0) << game->ErrorOutput();
        return {entries, log ? (*log)["errors"] : Json()};
    }

    std::string binary;
    std::vector<std::string> session;
    std::vector<Json> afterCommand;  // [0] before the first command, [i + 1] after command i
    std::vector<Clock::duration> took;
};

TEST_F(CrashKillTest, EveryAcknowledgedEntrySurvivesSigkillAndNothingElseChanges) {
    ASSERT_NO_FATAL_FAILURE(RunReference());
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<size_t> pickCommand(0, session.size() - 1);
    int killedInFlight = 0;
    for (int kill = 0; kill < Kills(); ++kill) {
        const size_t inFlight = pickCommand(random);
        const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(took[inFlight]);
        std::uniform_int_distribution<long> pickDelay(0, longest.count() * 3 / 2 + 1);
        const std::chrono::microseconds delay(pickDelay(random));
        SCOPED_TRACE("kill " + std::to_string(kill) + " during '" + session[inFlight] + "' after " +
                     std::to_string(delay.count()) + " us");

        prefs_test::ScratchDir scratch;
        const fs::path data = scratch.path() / "data";
        auto game = Start(data);
        for (size_t i = 0; i < inFlight; ++i) {
            auto answer = game->Ask(session[i]);
            ASSERT_TRUE(answer && answer->value("ok", false)) << session[i];
        }
        const Json acknowledged = Entries(game->Ask(kPrefs));
        ASSERT_EQ(acknowledged, afterCommand[inFlight]) << "the session is not reproducible";
        game->Send(session[inFlight]);
        std::this_thread::sleep_for(delay);
        game->Kill();
        if (!game->Read()) ++killedInFlight;

        auto [found, errors] = Reopen(data);
        EXPECT_EQ(errors, Json::array()) << "the store did not open cleanly";
        EXPECT_TRUE(KeptAsideFiles(data).empty()) << "a store was moved aside";
        EXPECT_EQ(UnexplainedKeys(found, acknowledged, afterCommand[inFlight + 1]),
                  std::vector<std::string>{});
    }
    RecordProperty("kills", Kills());
    RecordProperty("killedBeforeTheAnswer", killedInFlight);
    std::printf("[ crash    ] %d kills, %d before the command in flight answered\n", Kills(),
                killedInFlight);
}
}  // namespace

// The real executable under hostile conditions: remote configuration that is down, failing
// or malformed while a level is played to its win; a damaged store found at start-up (the
// notice, the kept file, a clean second start); and the build's keys and ids kept out of
// the debug log and standard error through a whole session. Needs $LOODASH_BINARY.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/engine/prefs/ScratchDir.h"
#include "tests/game/reliability/GameProcess.h"
#include "tests/support/LoopbackServer.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
// Three steps up from this source file: reliability, then game, then tests. This makes the paths
// independent of the working directory as long as __FILE__ is absolute.
const fs::path kTestsFolder = fs::path(__FILE__).parent_path().parent_path().parent_path();
const fs::path kAssetsFolder = kTestsFolder.parent_path() / "assets";

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// No answer at all, and an answer without an "ok" field, both count as a failure.
bool Answered(const std::optional<Json>& answer) {
    return answer && answer->value("ok", false);
}

class ProcessFailSafeTest : public testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so the bodies can rely on binary
    // being filled in.
    void SetUp() override {
        auto found = GameProcess::Binary();
        if (!found) GTEST_SKIP() << "LOODASH_BINARY is not set; CTest sets it";
        binary = *found;
    }
    // Starts the game for a command session. The fixed arguments go first and the test's own
    // follow, so a test that passes --ad-fill itself puts it after the default 0. Games of one
    // test share stderr.txt, which is truncated at each start, so it holds the output of the
    // latest game only.
    std::unique_ptr<GameProcess> Drive(std::vector<std::string> args,
                                       const std::vector<std::string>& environment = {}) {
        args.insert(args.begin(), {"--headless", "--drive", "--ad-fill", "0"});
        auto game =
            std::make_unique<GameProcess>(binary, args, scratch.path() / "stderr.txt", environment);
        EXPECT_TRUE(game->started());
        return game;
    }
    // Exit status of a replay of `script`.
    int Replay(const fs::path& script, std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--ad-fill", "0", "--replay", script.string()});
        GameProcess game(binary, args, scratch.path() / "stderr.txt");
        // Finish closes the game's standard input at once, since the commands come from the script
        // file, and then waits for the exit status.
        return game.Finish();
    }

    std::string binary;
    prefs_test::ScratchDir scratch;
};

// One way for the configuration server to misbehave; status and body are what it answers with.
struct HostileSource {
    const char* name;
    int status;  // 0: an address where nothing listens
    const char* body;
};

class HostileRemoteConfigProcessTest : public ProcessFailSafeTest,
                                       public testing::WithParamInterface<HostileSource> {};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const HostileSource& source, std::ostream* out) {
    *out << source.name;
}

TEST_P(HostileRemoteConfigProcessTest, TheFirstLevelIsStillWon) {
    const HostileSource& source = GetParam();
    // Declared outside the branch so that a server, once made, stays up until the replay below has
    // ended. For status 0 it stays empty and the fixed address is used.
    std::optional<LoopbackServer> server;
    std::string address = "http://127.0.0.1:9/config";  // the discard port: nothing listens
    if (source.status != 0) {
        server.emplace(source.status, source.body, "60");
        address = server->address();
    }
    const fs::path level = kTestsFolder / "levels" / "draw" / "Level1.jsonl";
    // The replay must exit with 0 whatever the source did; the game's standard error is read only
    // when it did not.
    EXPECT_EQ(Replay(level, {"--remote-config", address}), 0)
        << ReadBytes(scratch.path() / "stderr.txt");
}

// "Malformed" is cut off after the colon and does not parse. "WrongTypes" is valid JSON, but holds
// an array, a number and a string as its values. The source names become the test names, so they
// may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, HostileRemoteConfigProcessTest,
                         testing::Values(HostileSource{"Down", 0, ""},
                                         HostileSource{"ServerError", 500, "{}"},
                                         HostileSource{"Throttled", 429, "{}"},
                                         HostileSource{"Malformed", 200, "{\"level_show_ads\":"},
                                         HostileSource{"WrongTypes", 200,
                                                       R"({"level_show_ads": [1], "levels": 3,)"
                                                       R"( "time_show_ads": "x"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProcessFailSafeTest, ADamagedStoreIsKeptTheNoticeShowsOnceAndTheNextStartIsClean) {
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data);
    const std::string garbage(3000, '\x9c');
    // The temporary stream is closed at the end of this statement, so all 3000 bytes are in the
    // file before the game starts.
    std::ofstream(data / "prefs.sqlite3", std::ios::binary) << garbage;

    auto game = Drive({"--data-dir", data.string()});
    ASSERT_TRUE(Answered(game->Ask(R"({"cmd": "ready"})")));
    auto kept = game->Ask(R"({"cmd": "get", "name": "ProgressLostNotice",)"
                          R"( "component": "ProgressLostNotice", "field": "keptFile"})");
    // Stops the test here, because the next line reads the path out of this answer.
    ASSERT_TRUE(Answered(kept)) << "no notice over the main menu";
    const fs::path keptFile = (*kept)["value"].get<std::string>();
    EXPECT_EQ(ReadBytes(keptFile), garbage);
    EXPECT_TRUE(Answered(game->Ask(R"({"cmd": "wait", "seconds": 1})")));
    EXPECT_TRUE(Answered(game->Ask(R"({"cmd": "click", "name": "OkBtn"})")));
    EXPECT_TRUE(Answered(game->Ask(R"({"cmd": "wait", "seconds": 1})")));
    auto gone = game->Ask(R"({"cmd": "find", "name": "ProgressLostNotice"})");
    EXPECT_EQ((*gone)["exists"], false);
    EXPECT_TRUE(Answered(game->Ask(R"({"cmd": "click", "name": "PlayBtn"})")));
    // The first game must have exited before the second opens the same data folder.
    EXPECT_EQ(game->Finish(), 0);

    auto again = Drive({"--data-dir", data.string()});
    ASSERT_TRUE(Answered(again->Ask(R"({"cmd": "ready"})")));
    auto notice = again->Ask(R"({"cmd": "find", "name": "ProgressLostNotice"})");
    EXPECT_EQ((*notice)["exists"], false);
    auto log = again->Ask(R"({"cmd": "log"})");
    EXPECT_EQ((*log)["errors"], Json::array());
    EXPECT_EQ(again->Finish(), 0);
    // Compared a second time, now that another start has gone through the same folder.
    EXPECT_EQ(ReadBytes(keptFile), garbage);
}

// The shipped assets, with every key and id of the build settings replaced by a marked value.
fs::path AssetsWithMarkedSecrets(const fs::path& root) {
    fs::create_directories(root / "Config");
    // Everything outside Config is linked instead of copied. Config has to be a real folder of
    // copies: written through a link, the marked settings would overwrite the shipped ones.
    for (const auto& entry : fs::directory_iterator(kAssetsFolder))
        if (entry.path().filename() != "Config")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(kAssetsFolder / "Config"))
        fs::copy(entry.path(), root / "Config" / entry.path().filename());
    Json settings = Json::parse(ReadBytes(kAssetsFolder / "Config" / "settings.json"));
    for (const char* key :
         {"cipher.key", "cipher.iv", "ads.sdkKey", "ads.unit.interstitial", "ads.unit.rewarded",
          "ads.unit.banner", "ads.unit.appOpen", "attribution.devKey", "attribution.appId"}) {
        // The dotted names are plain top-level keys, not paths into nested objects. "cipher.key"
        // gets the value "SECRET-cipher.key", so a match in the output also tells which setting
        // leaked.
        settings[key] = std::string("SECRET-") + key;
    }
    std::ofstream(root / "Config" / "settings.json") << settings.dump(1);
    return root;
}

// Plays the recorded session twice, with ad fill 0 and 1, on assets whose secrets carry a marker,
// and searches the answers and standard error for that marker.
TEST_F(ProcessFailSafeTest, KeysAndIdsNeverReachTheLog) {
    const fs::path assets = AssetsWithMarkedSecrets(scratch.path() / "assets");
    std::ifstream session(kTestsFolder / "game" / "reliability" / "CrashSession.jsonl");
    for (const char* fill : {"0", "1"}) {
        auto game = Drive({"--log", "--ad-fill", fill}, {"LOODASH_ASSETS=" + assets.string()});
        std::string answers;
        for (std::string line; std::getline(session, line);) {
            // Blank lines and # comments are not commands; sending one and waiting for its answer
            // would upset the pairing of commands and answers.
            if (line.empty() || line[0] == '#') continue;
            if (auto answer = game->Ask(line)) answers += answer->dump();
        }
        // Reading to the end left the stream in a failed state, in which seekg does nothing.
        // Without the clear, the second pass would send no session lines.
        session.clear();
        session.seekg(0);
        // Three commands, not four: the adjacent literals of the "ad" command join into one
        // string. The log is asked for last, so that it can cover what came before.
        for (const char* line : {R"({"cmd": "wait", "seconds": 70})",
                                 R"({"cmd": "ad",)"
                                 R"( "action": "close"})",
                                 R"({"cmd": "log"})"}) {
            if (auto answer = game->Ask(line)) answers += answer->dump();
        }
        // Waiting for the exit first means that standard error is complete when it is read below.
        EXPECT_EQ(game->Finish(), 0);
        // Guards the next check: had the log not been answered, the marker would be missing for
        // the wrong reason.
        EXPECT_NE(answers.find("\"lines\""), std::string::npos);
        EXPECT_EQ(answers.find("SECRET-"), std::string::npos) << "fill " << fill;
        const std::string errors = game->ErrorOutput();
        EXPECT_EQ(errors.find("SECRET-"), std::string::npos) << "fill " << fill << ": " << errors;
    }
}
}  // namespace

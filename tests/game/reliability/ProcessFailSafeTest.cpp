// The real executable under hostile conditions: remote configuration that is down, failing,
// malformed, dripping or far too big while a level is played or the game quits; a damaged
// store found at start-up (the notice, the kept file, a clean second start), one out of
// reach (left alone, no notice) and a full disk (writes answered as failed); and the
// build's keys and ids kept out of the debug log and standard error through a whole
// session. Needs $LOODASH_BINARY.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/prefs/SqlitePrefsStore.h"

#include "tests/engine/prefs/ScratchDir.h"
#include "tests/game/reliability/GameProcess.h"
#include "tests/support/FileSizeLimit.h"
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

bool Mentions(const std::optional<Json>& answer, const std::string& text) {
    return answer && answer->dump().find(text) != std::string::npos;
}

// The most resident memory the process has used so far, in bytes (0 when unreadable).
long long PeakResidentBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return 0;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

TEST_F(ProcessFailSafeTest, KeysAndIdsNeverReachTheLog) {
    const fs::path assets = AssetsWithMarkedSecrets(scratch.path() / "assets");
    std::ifstream session(kTestsFolder / "game" / "reliability" / "CrashSession.jsonl");
    for (const char* fill : {"0", "1"}) {
        auto game = Drive({"--log", "--ad-fill", fill}, {"LOODASH_ASSETS=" + assets.string()});
        std::string answers;
        for (std::string line; std::getline(session, line);) {
            if (line.empty() || line[0] == '#') continue;
            if (auto answer = game->Ask(line)) answers += answer->dump();
        }
        session.clear();
        session.seekg(0);
        for (const char* line : {R"({"cmd": "wait", "seconds": 70})",
                                 R"({"cmd": "ad",)"
                                 R"( "action": "close"})",
                                 R"({"cmd": "log"})"}) {
            if (auto answer = game->Ask(line)) answers += answer->dump();
        }
        EXPECT_EQ(game->Finish(), 0);
        EXPECT_NE(answers.find("\"lines\""), std::string::npos);
        EXPECT_EQ(answers.find("SECRET-"), std::string::npos) << "fill " << fill;
        const std::string errors = game->ErrorOutput();
        EXPECT_EQ(errors.find("SECRET-"), std::string::npos) << "fill " << fill << ": " << errors;
    }
}
// A store whose write-ahead log cannot be opened is out of reach, not damaged: the game plays
// on a profile in memory, says why, tells the player nothing is lost and leaves the file as
// it was.
TEST_F(ProcessFailSafeTest, AStoreOutOfReachIsLeftAsItIsAndNoLossIsAnnounced) {
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data);
    SqlitePrefsStore(data / "prefs.sqlite3").Set("CurLevel", 5);
    const std::string original = ReadBytes(data / "prefs.sqlite3");
    fs::create_directory(data / "prefs.sqlite3-wal");

    auto game = Drive({"--data-dir", data.string()});
    ASSERT_TRUE(Answered(game->Ask(R"({"cmd": "ready"})")));
    auto notice = game->Ask(R"({"cmd": "find", "name": "ProgressLostNotice"})");
    EXPECT_EQ((*notice)["exists"], false);
    EXPECT_TRUE(Mentions(game->Ask(R"({"cmd": "log"})"), "cannot use"));
    EXPECT_TRUE(Answered(game->Ask(R"({"cmd": "click", "name": "PlayBtn"})")));
    EXPECT_EQ(game->Finish(), 0);
    EXPECT_TRUE(ReadBytes(data / "prefs.sqlite3") == original);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
}

// On a disk that cannot hold a write, the driver answers that write (and only it) as failed.
TEST_F(ProcessFailSafeTest, AWriteTheDiskCannotHoldIsAnsweredAsFailed) {
    const fs::path data = scratch.path() / "data";
    std::unique_ptr<GameProcess> game;
    {
        FileSizeLimit full(512 * 1024);  // the child keeps the limit
        game = Drive({"--data-dir", data.string()});
    }
    ASSERT_TRUE(Answered(game->Ask(R"({"cmd": "ready"})")));
    const Json big = {{"cmd", "setpref"},
                      {"key", "big"},
                      {"kind", "string"},
                      {"value", std::string(1 << 20, 'x')}};
    auto refused = game->Ask(big.dump());
    EXPECT_FALSE(Answered(refused));
    EXPECT_TRUE(Mentions(refused, "cannot save 'big'")) << refused->dump().substr(0, 200);
    EXPECT_TRUE(
        Answered(game->Ask(R"({"cmd": "setpref", "key": "small", "kind": "int", "value": 3})")));
    auto prefs = game->Ask(R"({"cmd": "prefs"})");
    EXPECT_FALSE((*prefs)["entries"].contains("big"));
    EXPECT_EQ((*prefs)["entries"]["small"]["value"], 3);
    EXPECT_EQ(game->Finish(), 0);
}

// A server that sends one byte at a time holds neither the driver past the fetch deadline
// (and a second) nor the way out: quitting abandons the fetch.
TEST_F(ProcessFailSafeTest, ADrippingServerHoldsNeitherTheDriverNorQuit) {
    LoopbackServer server(LoopbackServer::Drip(std::chrono::milliseconds(500)));
    const std::vector<std::string> args = {"--remote-config", server.address(),
                                           "--remote-config-deadline", "3"};
    {
        auto game = Drive(args);
        EXPECT_TRUE(Answered(game->Ask(R"({"cmd": "step", "frames": 1})")));  // booted
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 5; ++frame)
            EXPECT_TRUE(Answered(game->Ask(R"({"cmd": "step", "frames": 1})")));
        EXPECT_LT(SecondsSince(start), 3.0 + 1.0);
        EXPECT_TRUE(Mentions(game->Ask(R"({"cmd": "log"})"), "no whole answer within 3 s"));
    }
    auto game = Drive({"--log", "--remote-config", server.address()});
    EXPECT_TRUE(Answered(game->Ask(R"({"cmd": "step", "frames": 2})")));
    EXPECT_TRUE(Mentions(game->Ask(R"({"cmd": "log"})"), "Fetching data..."));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Answered(game->Ask(R"({"cmd": "quit"})")));
    EXPECT_EQ(game->Finish(), 0);
    EXPECT_LT(SecondsSince(start), 3.0);  // the fetch alone would hold it 10 s
}

// A 300 MB answer is cut off at the 1 MiB cap while it arrives, not read whole.
TEST_F(ProcessFailSafeTest, AHugeRemoteAnswerIsRefusedWithoutFillingMemory) {
    constexpr size_t kBodyBytes = size_t{300} << 20;
    LoopbackServer server([](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(kBodyBytes, "application/json",
                                      [](size_t offset, size_t length, httplib::DataSink& sink) {
                                          const std::string piece(std::min<size_t>(length, 1 << 16),
                                                                  offset == 0 ? '[' : '1');
                                          return sink.write(piece.data(), piece.size());
                                      });
    });
    auto game = Drive({"--remote-config", server.address()});
    ASSERT_TRUE(Answered(game->Ask(R"({"cmd": "ready"})")));
    EXPECT_TRUE(Mentions(game->Ask(R"({"cmd": "log"})"), "larger than 1048576 bytes"));
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's shadow memory is not the game's
    EXPECT_LT(PeakResidentBytes(game->pid()), 100LL << 20);
#endif
    EXPECT_EQ(game->Finish(), 0);
}
// Lines that used to crash the driver or run it for hours are refused by name, and the
// game answers the next line.
TEST_F(ProcessFailSafeTest, HostileDriverLinesAreRefusedByName) {
    const std::string deepArrays = std::string(200000, '[') + std::string(200000, ']');
    std::string deepObjects;
    for (int i = 0; i < 200000; ++i)
        deepObjects += R"({"a":)";
    deepObjects += "1" + std::string(200000, '}');
    const std::pair<std::string, const char*> cases[] = {
        {R"({"cmd":"expect","query":{"cmd":"state"},"path":"frame","equals":)" + deepArrays + "}",
         "nesting deeper than 64"},
        {R"({"cmd":"setpref","key":"k","kind":"string","value":)" + deepObjects + "}",
         "nesting deeper than 64"},
        {R"({"cmd":"step","frames":2147483647})", "the frame counter holds"},
        {R"({"cmd":"drag","points":[[0,0],[9,9]],"framesPerPoint":2147483000})",
         "must be from 1 to 3600"},
        {R"({"cmd":"drag","points":[[0,0],[9,9]],"framesPerPoint":3601})",
         "must be from 1 to 3600"},
    };
    auto game = Drive({});
    ASSERT_TRUE(Answered(game->Ask(R"({"cmd": "step", "frames": 1})")));
    for (const auto& [line, error] : cases) {
        auto answer = game->Ask(line);
        ASSERT_TRUE(answer) << "no answer to " << line.substr(0, 60);
        EXPECT_FALSE(Answered(answer));
        EXPECT_TRUE(Mentions(answer, error)) << answer->dump();
    }
    EXPECT_TRUE(Answered(game->Ask(R"({"cmd": "step", "frames": 1})")));
    EXPECT_EQ(game->Finish(), 0);
}
}  // namespace

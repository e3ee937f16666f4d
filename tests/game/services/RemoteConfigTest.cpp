// Remote configuration: the stored defaults, fetches through a loopback server (success,
// server error, throttling, a fetch still pending), neutral values for missing keys, and the
// level table.
#include "game/services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/game/services/ServicesFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {
// Serves one canned answer per test, lets the configuration fetch it and checks the stored values
// and the log lines. Each test points the source setting at its own server, starts the fetch and
// runs a frame, since the answer is handled inside a frame. Level data travels as plain text and
// is parsed only when LoadLevelData is called.
const char* kLevels = R"({"levels":[{"level":1,"prefab":4}]})";
}  // namespace

class RemoteConfigTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        config = RemoteConfig::Instance();
        // LevelDatas returns this text until a fetch or SetLevelDatas stores another.
        config->levelDatas = kLevels;
    }
    // Fetches from `server` and runs the frame that answers.
    void FetchFrom(const LoopbackServer& server) {
        // The address has to be set before the fetch starts, and the values are applied only once
        // the frame has run.
        Settings::Override("remoteConfig.source", server.address());
        config->FetchDataAsync();
        Frames(1);
    }

    RemoteConfig* config = nullptr;
};

TEST_F(RemoteConfigTest, DefaultsBeforeAnyFetch) {
    EXPECT_EQ(RemoteConfig::LevelShowAds(), 2);
    EXPECT_FLOAT_EQ(RemoteConfig::TimeShowAds(), 15.0f);
    EXPECT_TRUE(RemoteConfig::CheckInternet());
    EXPECT_EQ(config->LevelDatas(), kLevels);
}

TEST_F(RemoteConfigTest, SuccessfulFetchStoresEveryValue) {
    // The levels value is itself a JSON text inside a string, hence the escaped quotes; LevelDatas
    // hands back the inner text unparsed.
    LoopbackServer server(200, R"({"level_show_ads": 3, "time_show_ads": 30,)"
                               R"( "check_internet": false, "levels": "{\"levels\":[]}"})");
    FetchFrom(server);
    EXPECT_TRUE(Logged("Fetching data..."));
    EXPECT_TRUE(Logged("Fetch completed successfully!"));
    EXPECT_TRUE(Logged("Success"));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelShowAds"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TimeShowAds"), 30.0f);
    // The fallback of 7 shows that a 0 was really stored.
    EXPECT_EQ(PlayerPrefs::GetInt("check_internet", 7), 0);
    EXPECT_EQ(config->LevelDatas(), R"({"levels":[]})");
}

TEST_F(RemoteConfigTest, MissingKeysStoreNeutralValues) {
    // A successful answer overwrites every value, even those it lacks: the count drops from 2 to
    // 0, the check from true to false and the level text to empty. The time loses its fraction, so
    // 3.7 is read back as 3.0.
    LoopbackServer server(200, R"({"time_show_ads": 3.7})");
    FetchFrom(server);
    EXPECT_EQ(RemoteConfig::LevelShowAds(), 0);
    EXPECT_FLOAT_EQ(RemoteConfig::TimeShowAds(), 3.0f);
    EXPECT_FALSE(RemoteConfig::CheckInternet());
    EXPECT_EQ(config->LevelDatas(), "");
}

TEST_F(RemoteConfigTest, ServerErrorKeepsTheStoredValues) {
    // Differs from the default of 15, so the last checks can tell a kept value from a fallback.
    RemoteConfig::SetTimeShowAds(30.0f);
    LoopbackServer server(500, "oops");
    FetchFrom(server);
    EXPECT_TRUE(Logged("Fetch encountered an error."));
    EXPECT_TRUE(Logged("Failure"));
    EXPECT_TRUE(Logged("Fetch failed for unknown reason"));
    EXPECT_FLOAT_EQ(RemoteConfig::TimeShowAds(), 30.0f);
    EXPECT_EQ(RemoteConfig::LevelShowAds(), 2);
}

TEST_F(RemoteConfigTest, ThrottledFetchSaysUntilWhen) {
    LoopbackServer server(429, "", "120");
    FetchFrom(server);
    // The expected time comes from the service's own fetch info, so the test does not depend on
    // the clock.
    const RemoteFetchInfo& info = PlatformServices::remoteConfig().info();
    EXPECT_TRUE(Logged("Fetch throttled until " + WallClock::ToIsoText(info.throttledUntil)));
    EXPECT_EQ(RemoteConfig::LevelShowAds(), 2);
}

TEST_F(RemoteConfigTest, CompletionWhileAFetchIsStillPendingOnlySaysSo) {
    LoopbackServer server(200, R"({"level_show_ads": 5})");
    Settings::Override("remoteConfig.source", server.address());
    // Fetches past the configuration with a callback that does nothing, then reports completion by
    // hand while no frame has run. The server's 5 must therefore not be stored.
    PlatformServices::remoteConfig().Fetch(0.0, [](const RemoteFetchInfo&) {});
    config->FetchComplete(PlatformServices::remoteConfig().info());
    EXPECT_TRUE(Logged("Pending"));
    EXPECT_TRUE(Logged("Latest Fetch call still pending."));
    EXPECT_EQ(RemoteConfig::LevelShowAds(), 2);
    // Lets the pending fetch finish while its server still exists.
    Frames(1);
}

TEST_F(RemoteConfigTest, LevelTableParsesByName) {
    config->SetLevelDatas(R"({"levels":[{"level":1,"prefab":4},{"prefab":2}],"x":0})");
    config->LoadLevelData();
    ASSERT_TRUE(config->levelConfig);
    ASSERT_EQ(config->levelConfig->levels.size(), 2u);
    EXPECT_EQ(config->levelConfig->levels[0].level, 1);
    EXPECT_EQ(config->levelConfig->levels[0].prefab, 4);
    // An entry without a level gets 0, and the unknown key "x" does no harm.
    EXPECT_EQ(config->levelConfig->levels[1].level, 0);
}

TEST_F(RemoteConfigTest, InvalidLevelTableLeavesTheConfigEmpty) {
    // Nothing at all, text that does not parse, an array in place of the object, and levels that
    // are not a list: each logs one error, four in total.
    for (const char* text : {"", "not json", "[1, 2]", R"({"levels": 3})"}) {
        config->SetLevelDatas(text);
        config->LoadLevelData();
        EXPECT_FALSE(config->levelConfig) << text;
    }
    EXPECT_EQ(Debug::errors().size(), 4u);
}

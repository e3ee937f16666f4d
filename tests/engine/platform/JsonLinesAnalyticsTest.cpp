// The analytics log: JSON lines with typed parameters in order, the in-memory record, the
// readiness check on a worker thread and a log that cannot be written.
#include "engine/platform/JsonLinesAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/platform/PlatformFixture.h"

namespace {
using nlohmann::json;

// Each line has to be a complete document on its own; a torn or blank line makes the parser throw
// and fails the test.
std::vector<json> ReadLines(const std::string& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    return lines;
}
}  // namespace

class JsonLinesAnalyticsTest : public PlatformTest {
protected:
    // Constructed with the fixture, before SetUp sets the data directory, so the log's path has to
    // be looked up after construction for the lines to land in the scratch directory.
    JsonLinesAnalytics analytics;
};

TEST_F(JsonLinesAnalyticsTest, EventsAndPropertiesAreAppendedAsJsonLinesInOrder) {
    analytics.LogAppOpen();
    analytics.LogEvent("level_win", {AnalyticsParameter::Integer("level", 12),
                                     AnalyticsParameter::Double("time", 31.25),
                                     AnalyticsParameter::Text("placement", "WinLevel")});
    analytics.SetUserProperty("level_reach", "12");

    // The log is read while analytics is still alive, so each line must have reached the file by
    // the time its call returns.
    auto lines = ReadLines(DataFile("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "app_open");
    EXPECT_EQ(lines[0]["params"], json::array());
    EXPECT_EQ(lines[1]["type"], "event");
    // Parameters are written as name, kind and value triples inside an array. An object would lose
    // their order, since this JSON type sorts its keys, and the kind keeps integers and doubles
    // apart for a reader.
    EXPECT_EQ(lines[1]["params"], json::parse(R"([["level","int",12],["time","double",31.25],)"
                                              R"(["placement","string","WinLevel"]])"));
    EXPECT_EQ(lines[2]["type"], "property");
    EXPECT_EQ(lines[2]["name"], "level_reach");
    EXPECT_EQ(lines[2]["value"], "12");

    // Two, not three: the user property is kept in its own map and not among the events.
    ASSERT_EQ(analytics.events().size(), 2u);
    const auto& params = analytics.events()[1].params;
    ASSERT_EQ(params.size(), 3u);
    // kind() gives a C string, so the text is compared here and not the pointer.
    EXPECT_STREQ(params[0].kind(), "int");
    EXPECT_STREQ(params[1].kind(), "double");
    EXPECT_STREQ(params[2].kind(), "string");
    EXPECT_EQ(analytics.properties().at("level_reach"), "12");
}

TEST_F(JsonLinesAnalyticsTest, LaterRunsAppendToTheSameLog) {
    analytics.LogEvent("first");
    // The temporary stands for a later run: a new object on the same path, gone at the end of the
    // statement. It must add to the log and not truncate it.
    JsonLinesAnalytics().LogEvent("second");
    auto lines = ReadLines(DataFile("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["name"], "second");
}

TEST_F(JsonLinesAnalyticsTest, NamelessEventsAndPropertiesAreErrors) {
    // A refused call leaves one error and nothing in memory, so the two calls make two errors.
    analytics.LogEvent("");
    analytics.SetUserProperty("", "x");
    EXPECT_TRUE(analytics.events().empty());
    EXPECT_TRUE(analytics.properties().empty());
    EXPECT_EQ(Debug::errors().size(), 2u);
}

TEST_F(JsonLinesAnalyticsTest, ReadinessIsCheckedOnAWorkerAndAnsweredOnTheMainThread) {
    std::optional<AnalyticsReadiness> result;
    std::thread::id answeredOn;
    analytics.CheckReadiness([&](AnalyticsReadiness readiness) {
        result = readiness;
        answeredOn = std::this_thread::get_id();
    });
    // Still empty after the call returns: the answer waits for a frame, which is what brings it
    // from the worker back to this thread.
    EXPECT_FALSE(result);
    Frames(1);
    EXPECT_EQ(result, AnalyticsReadiness::Available);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(JsonLinesAnalyticsTest, UnwritableLogFailsTheCheckAndKeepsEventsInMemory) {
    // A regular file is used as the data directory, so no log can be created beneath it, whatever
    // rights the user running the test has.
    const std::string notADirectory = DataFile("plain-file");
    std::ofstream(notADirectory) << "x";
    Application::SetPersistentDataPath(notADirectory);
    std::optional<AnalyticsReadiness> result;
    analytics.CheckReadiness([&](AnalyticsReadiness readiness) { result = readiness; });
    Frames(1);
    EXPECT_EQ(result, AnalyticsReadiness::UnavailablePermission);

    analytics.LogEvent("a");
    analytics.LogEvent("b");
    EXPECT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(Debug::errors().size(), 1u);  // reported once, not per event
}

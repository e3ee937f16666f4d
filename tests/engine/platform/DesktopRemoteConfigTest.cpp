// Remote configuration through a loopback HTTP server and files: success and activation,
// server failures, throttling, documents that are not objects, the cache, the offline
// platform, and the neutral values of keys and values that do not convert.
#include "engine/platform/DesktopRemoteConfig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "tests/engine/platform/PlatformFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {
// "levels" is a string that itself holds JSON, not a nested object, so GetString must give back
// the inner text with its quotes unescaped. The two raw literals join into one document.
const char* kDocument = R"({"level_show_ads": 3, "time_show_ads": 30, "check_internet": false,)"
                        R"( "levels": "{\"levels\":[{\"level\":1,\"prefab\":4}]}"})";
}  // namespace

// The source is a setting, not an argument of Fetch, so a test calls UseSource before it fetches;
// without that the bundled document is read.
class DesktopRemoteConfigTest : public PlatformTest {
protected:
    // Fetches and runs the frame in which the answer arrives.
    RemoteFetchInfo FetchNow(double cacheExpirySeconds = 0.0) {
        // The callback writes to this local by reference, so the answer has to arrive before the
        // function returns.
        std::optional<RemoteFetchInfo> answer;
        config.Fetch(cacheExpirySeconds, [&](const RemoteFetchInfo& info) { answer = info; });
        // Fetch must not answer from inside its own call: until a frame has run there is no answer
        // and the status is Pending.
        EXPECT_FALSE(answer);
        EXPECT_EQ(config.info().status, RemoteFetchStatus::Pending);
        // One frame is enough even for a slow server, because the fixture makes the queue
        // deterministic and this frame waits for the worker.
        Frames(1);
        EXPECT_TRUE(answer);
        // A failed EXPECT does not leave the function, so a default info stands in for a missing
        // answer instead of a read from an empty optional.
        return answer.value_or(RemoteFetchInfo{});
    }
    void UseSource(const std::string& source) { Settings::Override("remoteConfig.source", source); }
    std::string WriteFile(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Writing the same name again replaces the old content.
        std::ofstream(DataFile(name)) << text;
        return DataFile(name);
    }

    DesktopRemoteConfig config;
};

TEST_F(DesktopRemoteConfigTest, FetchedValuesAppearOnlyAfterActivate) {
    LoopbackServer server(200, kDocument);
    UseSource(server.address());
    RemoteFetchInfo info = FetchNow();
    EXPECT_EQ(info.status, RemoteFetchStatus::Success);
    // The document is fetched but not yet active, so the key still reads as the neutral value of
    // an unknown one.
    EXPECT_EQ(config.GetInt64("level_show_ads"), 0);

    std::optional<bool> changed;
    config.Activate([&](bool c) { changed = c; });
    // An empty optional does not equal true, so this also proves that the callback ran before
    // Activate returned, with no frame in between.
    EXPECT_EQ(changed, true);
    EXPECT_EQ(config.GetInt64("level_show_ads"), 3);
    EXPECT_EQ(config.GetInt64("time_show_ads"), 30);
    EXPECT_FALSE(config.GetBool("check_internet"));
    EXPECT_EQ(config.GetString("levels"), R"({"levels":[{"level":1,"prefab":4}]})");
    // Nothing was fetched since the last activation, so nothing changes. `changed` still holds
    // true here, and reading false proves that the callback ran again.
    config.Activate([&](bool c) { changed = c; });
    EXPECT_EQ(changed, false);
}

TEST_F(DesktopRemoteConfigTest, ServerErrorIsAFailureWithReasonError) {
    LoopbackServer server(500, "oops");
    UseSource(server.address());
    RemoteFetchInfo info = FetchNow();
    EXPECT_EQ(info.status, RemoteFetchStatus::Failure);
    EXPECT_EQ(info.reason, RemoteFetchFailure::Error);
    EXPECT_NE(info.message.find("500"), std::string::npos);
    EXPECT_EQ(Debug::errors().size(), 1u);
}

TEST_F(DesktopRemoteConfigTest, TooManyRequestsThrottlesUntilRetryAfterWithoutNewRequests) {
    // The third argument is the Retry-After value that the server sends with its 429.
    LoopbackServer server(429, "", "120");
    UseSource(server.address());
    RemoteFetchInfo info = FetchNow();
    EXPECT_EQ(info.status, RemoteFetchStatus::Failure);
    EXPECT_EQ(info.reason, RemoteFetchFailure::Throttled);
    // Measured from fetchTime and not from the current clock, so the time the test itself takes
    // cannot disturb the exact 120 s.
    EXPECT_EQ(info.throttledUntil - info.fetchTime, std::chrono::seconds(120));

    std::optional<RemoteFetchInfo> again;
    // An expiry of 0 rules out a cached answer, so only the throttle can keep the request count at
    // 1.
    config.Fetch(0.0, [&](const RemoteFetchInfo& i) { again = i; });
    Frames(1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->reason, RemoteFetchFailure::Throttled);
    EXPECT_EQ(server.requests, 1);
}

TEST_F(DesktopRemoteConfigTest, RetryAfterReadsSecondsOrAnHttpDateAndAtMostADay) {
    // A date already past gives 0, never a negative wait, and text that is neither number nor date
    // gives the default. 86401 is one second more than a day has, so it is cut to the maximum.
    const std::pair<const char*, double> cases[] = {
        {"45", 45.0},
        {"Wed, 21 Oct 2015 07:28:00 GMT", 0.0},
        {"soon", RemoteConfigSource::kDefaultRetryAfterSeconds},
        {"86401", RemoteConfigSource::kMaxRetryAfterSeconds},
        // Beyond what the clock can count: a day, never an overflow into the past.
        {"1e300", RemoteConfigSource::kMaxRetryAfterSeconds},
        {"Fri, 31 Dec 9999 23:59:59 GMT", RemoteConfigSource::kMaxRetryAfterSeconds},
    };
    for (const auto& [header, seconds] : cases)
        EXPECT_DOUBLE_EQ(RemoteConfigSource::RetryAfterSeconds(header), seconds) << header;
}

// The table above calls only the parser; this takes the capped value through a whole fetch into
// throttledUntil.
TEST_F(DesktopRemoteConfigTest, AHugeRetryAfterThrottlesForADay) {
    LoopbackServer server(429, "", "1e300");
    UseSource(server.address());
    RemoteFetchInfo info = FetchNow();
    EXPECT_EQ(info.reason, RemoteFetchFailure::Throttled);
    EXPECT_EQ(info.throttledUntil - info.fetchTime, std::chrono::hours(24));
}

// A server that never stops sending, one byte at a time, is cut off at the deadline, and the
// frame that waits for it waits no longer than that. A body without a length, which ends
// when the connection closes, is not taken for a whole one when the cut closes it.
TEST_F(DesktopRemoteConfigTest, ADrippingServerIsCutOffAtTheDeadline) {
    for (bool chunked : {true, false}) {
        SCOPED_TRACE(chunked ? "chunked" : "until the connection closes");
        // A byte every 200 ms is about five in the 1 s allowed. Data keeps arriving, so a timeout
        // on each single read would not end this; only a deadline on the whole answer does.
        LoopbackServer server(LoopbackServer::Drip(std::chrono::milliseconds(200), chunked));
        UseSource(server.address());
        Settings::Override("remoteConfig.deadlineSeconds", "1");
        const auto start = std::chrono::steady_clock::now();
        RemoteFetchInfo info = FetchNow();
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(info.reason, RemoteFetchFailure::Error);
        EXPECT_EQ(info.message, server.address() + ": no whole answer within 1 s");
        // The extra second is slack for a busy machine. The measured time covers the request and
        // the frame that waits for it.
        EXPECT_LT(waited, std::chrono::seconds(2));
    }
}

TEST_F(DesktopRemoteConfigTest, ABodyOverTheCapFailsFromAnAddressOrAFile) {
    Settings::Override("remoteConfig.maxBytes", "1000");
    // The text around the x's adds 14 characters, so the documents are 2014 and 914 bytes long,
    // one on each side of the cap of 1000.
    const std::string big = R"({"levels": ")" + std::string(2000, 'x') + R"("})";
    const std::string fits = R"({"levels": ")" + std::string(900, 'x') + R"("})";
    // Both servers have to outlive the loop, since the cases hold only their addresses.
    LoopbackServer bigServer(200, big), fitsServer(200, fits);
    const struct {
        std::string source;
        bool fails;
    } cases[] = {{bigServer.address(), true},
                 {WriteFile("big.json", big), true},
                 {fitsServer.address(), false},
                 {WriteFile("fits.json", fits), false}};
    for (const auto& c : cases) {
        UseSource(c.source);
        RemoteFetchInfo info = FetchNow();
        EXPECT_EQ(info.status, c.fails ? RemoteFetchStatus::Failure : RemoteFetchStatus::Success)
            << c.source;
        if (c.fails) {
            EXPECT_NE(info.message.find("larger than 1000 bytes"), std::string::npos)
                << info.message;
        }
    }
}

TEST_F(DesktopRemoteConfigTest, ADocumentNestedTooDeepFailsAndNamesItsSource) {
    // The document is about 400 kB, so the default size cap must stay above that for the depth
    // error to be the one reported.
    LoopbackServer server(
        200, R"({"level_show_ads":)" + std::string(200000, '[') + std::string(200000, ']') + "}");
    UseSource(server.address());
    RemoteFetchInfo info = FetchNow();
    EXPECT_EQ(info.reason, RemoteFetchFailure::Error);
    EXPECT_EQ(info.message, server.address() + ": nesting deeper than 64");
}

TEST_F(DesktopRemoteConfigTest, DocumentsThatAreNotObjectsFailWithError) {
    // The first three are valid JSON without an object at the top, the fourth is malformed and the
    // last is an empty file. All go through one config in a row, so an Error must not throttle the
    // fetch after it.
    for (const char* document : {"[1, 2]", "\"text\"", "42", "{not json", ""}) {
        UseSource(WriteFile("config.json", document));
        RemoteFetchInfo info = FetchNow();
        EXPECT_EQ(info.status, RemoteFetchStatus::Failure) << document;
        EXPECT_EQ(info.reason, RemoteFetchFailure::Error) << document;
    }
}

TEST_F(DesktopRemoteConfigTest, SourcesThatCannotBeFetchedAreReportedByReason) {
    struct Case {
        std::string source;
        RemoteFetchFailure reason;
    };
    // The first source has a scheme but no host, which makes it Invalid. DataFile only builds a
    // path and creates nothing, so the second is well formed but cannot be read.
    for (const Case& c : {Case{"http://", RemoteFetchFailure::Invalid},
                          Case{DataFile("missing.json"), RemoteFetchFailure::Error}}) {
        UseSource(c.source);
        EXPECT_EQ(FetchNow().reason, c.reason) << c.source;
    }
}

TEST_F(DesktopRemoteConfigTest, AFetchWithinTheCacheExpiryMakesNoRequest) {
    LoopbackServer server(200, kDocument);
    UseSource(server.address());
    // The long expiry does not stop this first fetch, as there is no earlier answer to reuse.
    FetchNow(3600.0);
    std::optional<RemoteFetchInfo> cached;
    config.Fetch(3600.0, [&](const RemoteFetchInfo& i) { cached = i; });
    Frames(1);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->status, RemoteFetchStatus::Success);
    EXPECT_EQ(server.requests, 1);
    // With an expiry of 0 even an answer this recent is too old, so a second request goes out.
    FetchNow(0.0);
    EXPECT_EQ(server.requests, 2);
}

TEST_F(DesktopRemoteConfigTest, OfflinePlatformFailsWithoutARequest) {
    LoopbackServer server(200, kDocument);
    UseSource(server.address());
    // The server is up and would answer, so a count of 0 shows that reachability is checked before
    // any connection is made.
    Application::SetInternetReachable(false);
    EXPECT_EQ(FetchNow().reason, RemoteFetchFailure::Error);
    EXPECT_EQ(server.requests, 0);
}

TEST_F(DesktopRemoteConfigTest, BundledDocumentIsTheDefaultSource) {
    // No source is set here. The values below mirror the bundled document and have to change
    // together with it.
    EXPECT_EQ(FetchNow().status, RemoteFetchStatus::Success);
    config.Activate(nullptr);
    EXPECT_EQ(config.GetInt64("level_show_ads"), 2);
    EXPECT_EQ(config.GetInt64("time_show_ads"), 15);
    EXPECT_TRUE(config.GetBool("check_internet"));
    EXPECT_NE(config.GetString("levels").find("\"levels\""), std::string::npos);
}

TEST_F(DesktopRemoteConfigTest, ValuesReadAsEachKindOrItsNeutralValue) {
    struct Case {
        const char* key;
        long long asInteger;
        bool asBool;
        const char* asText;
    };
    // The space inside "object" is deliberate input: its text comes back as {"a":1}, written anew
    // and not copied from the source.
    UseSource(WriteFile("config.json",
                        R"({"text": "abc", "fraction": 3.7, "negative": -2.9, "whole": 42,)"
                        R"( "wholeText": "42", "yes": true, "no": false, "yesText": "true",)"
                        R"( "one": 1, "zero": 0, "huge": 1e30, "nothing": null,)"
                        R"( "object": {"a": 1}})"));
    FetchNow();
    config.Activate(nullptr);
    // Fractions are cut toward zero: 3.7 gives 3 and -2.9 gives -2. 1e30 does not fit 64 bits and
    // gives 0, not the largest integer. Of the numbers here only 1 is true, so 42 is false, and
    // true is not 1 as an integer. A null reads like a key that is not there.
    for (const Case& c :
         {Case{"text", 0, false, "abc"}, Case{"fraction", 3, false, "3.7"},
          Case{"negative", -2, false, "-2.9"}, Case{"whole", 42, false, "42"},
          Case{"wholeText", 42, false, "42"}, Case{"yes", 0, true, "true"},
          Case{"no", 0, false, "false"}, Case{"yesText", 0, true, "true"},
          Case{"one", 1, true, "1"}, Case{"zero", 0, false, "0"}, Case{"huge", 0, false, "1e+30"},
          Case{"nothing", 0, false, ""}, Case{"object", 0, false, R"({"a":1})"},
          Case{"undefined", 0, false, ""}}) {
        EXPECT_EQ(config.GetInt64(c.key), c.asInteger) << c.key;
        EXPECT_EQ(config.GetBool(c.key), c.asBool) << c.key;
        EXPECT_EQ(config.GetString(c.key), c.asText) << c.key;
    }
}

// The service layer fails safe. Remote configuration from a server that is down, too slow,
// failing, throttling or answering with something that is not a configuration: the fetch
// fails, the stored values stay in force and interstitial requests go on under them. Values
// of the wrong type read as the neutral value of their kind. With the test ad network never
// filling, every interstitial placement still runs its close actions and every rewarded
// placement grants nothing.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/platform/RemoteConfigSource.h"
#include "engine/platform/TestAdNetwork.h"
#include "game/services/RemoteConfig.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {
// A server that holds every answer back until it is told to stop, past the fetch timeout.
class StalledServer {
public:
    ~StalledServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
    }
    std::string address() const { return server_.address(); }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    LoopbackServer server_{[this](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return stopping_; });
        response.set_content("{}", "application/json");
    }};
};

// An address where nothing listens: a port bound a moment ago and closed without listening.
std::string DownAddress() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/config";
}

struct HostileSource {
    const char* name;
    int status;  // 0: no server answers
    const char* body;
};

void PrintTo(const HostileSource& source, std::ostream* out) {
    *out << source.name;
}

const HostileSource kHostileSources[] = {
    {"Down", 0, ""},
    {"ServerError", 500, R"({"level_show_ads": 9})"},
    {"Throttled", 429, R"({"level_show_ads": 9})"},
    {"MalformedJson", 200, R"({"level_show_ads": 9,)"},
    {"NotAnObject", 200, R"([{"level_show_ads": 9}])"},
    {"Html", 200, "<html><body>maintenance</body></html>"},
};

const char* kStoredLevels = R"({"levels":[{"level":1,"prefab":7}]})";
}  // namespace

class ServiceFailSafeTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        config = RemoteConfig::Instance();
        bridge = MakeBridge();
        Frames(3);  // the analytics wrapper's own first fetch, from the bundled document
    }
    // Values an earlier run fetched and stored.
    void StoreEarlierValues() {
        RemoteConfig::SetLevelShowAds(4);
        RemoteConfig::SetTimeShowAds(30.0f);
        RemoteConfig::SetCheckInternet(false);
        config->SetLevelDatas(kStoredLevels);
    }
    void ExpectEarlierValues() {
        EXPECT_EQ(RemoteConfig::LevelShowAds(), 4);
        EXPECT_FLOAT_EQ(RemoteConfig::TimeShowAds(), 30.0f);
        EXPECT_FALSE(RemoteConfig::CheckInternet());
        EXPECT_EQ(config->LevelDatas(), kStoredLevels);
    }
    // Fetches from `address` and runs the frame that delivers the answer.
    void FetchFrom(const std::string& address) {
        Settings::Override("remoteConfig.source", address);
        config->FetchDataAsync();
        Frames(1);
        EXPECT_NE(PlatformServices::remoteConfig().info().status, RemoteFetchStatus::Pending);
    }
    // How many close actions an interstitial request ran at once.
    int ClosesOfAnInterstitial() {
        int closes = 0;
        ActionList<> onClose;
        onClose.AddListener([&closes] { ++closes; });
        bridge->ShowInterstitial("ReplayLevel", onClose, false);
        return closes;
    }

    RemoteConfig* config = nullptr;
    TarvexBridge* bridge = nullptr;
};

class HostileRemoteConfigTest : public ServiceFailSafeTest,
                                public testing::WithParamInterface<HostileSource> {};

TEST_P(HostileRemoteConfigTest, FetchFailsAndTheStoredValuesStayInForce) {
    StoreEarlierValues();
    const HostileSource& source = GetParam();
    if (source.status == 0) {
        FetchFrom(DownAddress());
        EXPECT_NE(PlatformServices::remoteConfig().info().message.find("Connection"),
                  std::string::npos);
    } else {
        LoopbackServer server(source.status, source.body, "30");
        FetchFrom(server.address());
    }
    EXPECT_EQ(PlatformServices::remoteConfig().info().status, RemoteFetchStatus::Failure)
        << PlatformServices::remoteConfig().info().message;
    ExpectEarlierValues();
    UserConfig::Instance().SetBestLevel(4);  // not past LevelShowAds: no ad, the flow goes on
    EXPECT_EQ(ClosesOfAnInterstitial(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sources, HostileRemoteConfigTest, testing::ValuesIn(kHostileSources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceFailSafeTest, AServerSlowerThanTheTimeoutFailsTheFetch) {
    StoreEarlierValues();
    StalledServer server;
    const auto start = std::chrono::steady_clock::now();
    FetchFrom(server.address());
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(PlatformServices::remoteConfig().info().status, RemoteFetchStatus::Failure);
    EXPECT_EQ(PlatformServices::remoteConfig().info().reason, RemoteFetchFailure::Error);
    EXPECT_LT(waited, std::chrono::seconds(RemoteConfigSource::kTimeoutSeconds * 2 + 1));
    ExpectEarlierValues();
}

TEST_F(ServiceFailSafeTest, WronglyTypedValuesReadAsNeutralValuesAndTheGameGoesOn) {
    StoreEarlierValues();
    LoopbackServer server(200, R"({"level_show_ads": "many", "time_show_ads": {"s": 3},)"
                               R"( "check_internet": "maybe", "levels": 42})");
    FetchFrom(server.address());
    EXPECT_EQ(RemoteConfig::LevelShowAds(), 0);
    EXPECT_FLOAT_EQ(RemoteConfig::TimeShowAds(), 0.0f);
    EXPECT_FALSE(RemoteConfig::CheckInternet());
    EXPECT_EQ(config->LevelDatas(), "42");
    config->LoadLevelData();
    EXPECT_FALSE(config->levelConfig);
    EXPECT_EQ(ClosesOfAnInterstitial(), 1);  // no ad is loaded: the close actions run at once
}

TEST_F(ServiceFailSafeTest, HugeAndNegativeNumbersStayNumbers) {
    LoopbackServer server(200, R"({"level_show_ads": 1e300, "time_show_ads": -5,)"
                               R"( "check_internet": 1, "levels": "not a table"})");
    FetchFrom(server.address());
    EXPECT_EQ(RemoteConfig::LevelShowAds(), 0);
    EXPECT_FLOAT_EQ(RemoteConfig::TimeShowAds(), -5.0f);
    EXPECT_TRUE(RemoteConfig::CheckInternet());
    config->LoadLevelData();
    EXPECT_FALSE(config->levelConfig);
}

class NoFillTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Settings::Override("ads.fill", "0");
        bridge = MakeBridge();
        Frames(2);
        Frames(60 * 20);  // past the capping time, with every load failed at least once
        UserConfig::Instance().SetBestLevel(10);
    }
    TestAdNetwork& ads() { return *PlatformServices::testAds(); }

    TarvexBridge* bridge = nullptr;
};

TEST_F(NoFillTest, EveryInterstitialPlacementRunsItsCloseActions) {
    for (const char* placement : {"ReplayLevel", "LoseLevel", "WinLevel", "Shop"}) {
        for (bool skipCapping : {false, true}) {
            int closes = 0;
            ActionList<> onClose;
            onClose.AddListener([&closes] { ++closes; });
            bridge->ShowInterstitial(placement, onClose, skipCapping);
            Frames(2);
            EXPECT_EQ(closes, 1) << placement;
            EXPECT_FALSE(ads().showing()) << placement;
        }
    }
}

TEST_F(NoFillTest, EveryRewardedPlacementGrantsNothingAndShowsNothing) {
    for (const char* placement : {"HintLevel", "SkipLevel", "SkipLose", "BuyItem", "TrySkin"}) {
        int rewards = 0;
        ActionList<> onCompleted;
        onCompleted.AddListener([&rewards] { ++rewards; });
        bridge->ShowRewarded(placement, onCompleted, std::nullopt);
        Frames(60 * 3);
        EXPECT_EQ(rewards, 0) << placement;
        EXPECT_FALSE(ads().showing()) << placement;
    }
    EXPECT_TRUE(ads().shown().empty());
}

// The loading scene's services end to end on the desktop stand-ins: the app-open ad after
// start-up and interstitials through the capping rule, the readiness check starting the
// remote fetch from a loopback server, the reminder schedule, attribution and the review
// flow with its store-page fallback.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/platform/TestAdNetwork.h"
#include "engine/scene/Transform.h"
#include "game/services/InAppReviewManager.h"
#include "game/services/MobileNotificationManager.h"
#include "game/services/RemoteConfig.h"
#include "tests/game/services/ServicesFixture.h"

class ServiceStartUpTest : public ServicesTest {
protected:
    // The "Services" asset of the loading scene, started.
    TarvexBridge* StartServices() {
        GameObject* services = Instantiate(Resources::LoadPrefab("Services"));
        // An ASSERT cannot be used in a function that returns a value, so a missing prefab is
        // reported here and passed on as null for the caller to assert on.
        EXPECT_NE(services, nullptr);
        Frames(2);
        return services ? services->GetComponent<TarvexBridge>() : nullptr;
    }
    TestAdNetwork& ads() { return *PlatformServices::testAds(); }
};

TEST_F(ServiceStartUpTest, AppOpenAdShowsAfterStartUpThenInterstitialsFollowTheCapping) {
    TarvexBridge* bridge = StartServices();
    ASSERT_NE(bridge, nullptr);
    Frames(60);
    ASSERT_TRUE(ads().showing());
    EXPECT_EQ(ads().showing()->format, AdFormat::AppOpen);
    EXPECT_FALSE(ads().showing()->placement);
    ads().Close();
    Frames(2);

    // Lies above the default LevelShowAds of 2, which leaves the time since the last ad as the
    // limit under test.
    UserConfig::Instance().SetBestLevel(3);
    int closes = 0;
    ActionList<> onClose;
    onClose.AddListener([&closes] { ++closes; });
    bridge->ShowInterstitial("ReplayLevel", onClose, false);  // 1 s after start: too soon
    // A refused interstitial runs the close listeners at once, so the game goes on as if an ad had
    // been closed.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ads().showing());

    // 15 seconds at 60 frames each, matching the default TimeShowAds of 15.
    Frames(15 * 60);
    bridge->ShowInterstitial("ReplayLevel", onClose, false);
    Frames(1);
    ASSERT_TRUE(ads().showing());
    EXPECT_EQ(ads().showing()->format, AdFormat::Interstitial);
    EXPECT_EQ(ads().showing()->placement, "ReplayLevel");
    EXPECT_FLOAT_EQ(bridge->lastTimeShowAd, Time::time());
    ads().Close();
    Frames(2);
    // For an ad that was really shown, the listener runs only after the close: one call from the
    // refusal, one from here.
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(ads().showing());  // no app-open ad on the return from the interstitial
    EXPECT_FALSE(bridge->adsManager->resumeFromAds);
    EXPECT_TRUE(ads().bannerShowing());
}

TEST_F(ServiceStartUpTest, ReadyAnalyticsLogsAppOpenAndAppliesRemoteValues) {
    httplib::Server server;
    server.Get("/config", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"level_show_ads": 5, "time_show_ads": 30})", "application/json");
    });
    // Binding first makes the port known before the address is written to the settings.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    Settings::Override("remoteConfig.source",
                       "http://127.0.0.1:" + std::to_string(port) + "/config");

    TarvexBridge* bridge = StartServices();
    Frames(2);
    // Stops and joins before any ASSERT: a failed one returns from the test, and destroying a
    // thread that is still joinable ends the whole program.
    server.stop();
    serving.join();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->analytics->dependencyStatus, AnalyticsReadiness::Available);
    EXPECT_EQ(EventNames().front(), AnalyticsService::kAppOpenEvent);
    EXPECT_EQ(RemoteConfig::LevelShowAds(), 5);
    EXPECT_FLOAT_EQ(RemoteConfig::TimeShowAds(), 30.0f);
}

TEST_F(ServiceStartUpTest, RemindersAreScheduledOneTwoThreeAndFiveDaysAhead) {
    StartServices();
    auto* manager = FindObjectOfType<MobileNotificationManager>();
    ASSERT_NE(manager, nullptr);
    const auto& scheduled = PlatformServices::notifications().scheduled();
    ASSERT_EQ(scheduled.size(), 4u);
    // Takes the moment of scheduling from the first reminder, one day back, instead of reading a
    // clock. The others are measured from there: the fourth must lie 5 * 86400 = 432000 seconds
    // ahead, within one second.
    const auto start = scheduled[0].notification.fireTime - std::chrono::hours(24);
    const int days[] = {1, 2, 3, 5};
    for (size_t i = 0; i < 4; ++i) {
        const Notification& n = scheduled[i].notification;
        EXPECT_NEAR(std::chrono::duration<double>(n.fireTime - start).count(), days[i] * 86400.0,
                    1.0);
        EXPECT_EQ(n.channel, "message_channel_id");
        EXPECT_EQ(n.largeIcon, "icon_0");
        // Any title from the manager's list will do, so the test does not depend on which one was
        // picked.
        EXPECT_NE(std::find(manager->notificationTitles.begin(), manager->notificationTitles.end(),
                            n.title),
                  manager->notificationTitles.end());
    }
    ASSERT_EQ(PlatformServices::notifications().channels().size(), 1u);
    EXPECT_EQ(PlatformServices::notifications().channels()[0].name, "messagechannel name");
}

TEST_F(ServiceStartUpTest, EmptyReminderListsAreAnErrorAndScheduleNothing) {
    // Built without the prefab, so its title and text lists stay empty.
    auto* manager = GameObject::Create("Notes")->AddComponent<MobileNotificationManager>();
    ASSERT_NE(manager, nullptr);
    Frames(1);
    EXPECT_TRUE(PlatformServices::notifications().scheduled().empty());
    EXPECT_EQ(Debug::errors().size(), 1u);
}

TEST_F(ServiceStartUpTest, AttributionStartsWithTheSettingsAndLogsConversionData) {
    StartServices();
    Frames(2);
    bool logged = false;
    for (const auto& line : Debug::lines())
        logged = logged || line.find("onConversionDataSuccess") != std::string::npos;
    EXPECT_TRUE(logged);
}

// One run of the review flow: whether the request fails, the steps expected in order and how many
// store pages should open. The name becomes the test's suffix, so it may hold only letters, digits
// and underscores.
struct ReviewCase {
    const char* name;
    bool fails;
    std::vector<std::string> steps;
    size_t storePagesOpened;
};

class ReviewFlowTest : public ServiceStartUpTest,
                       public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewFlowTest, LaunchesTheFlowOrFallsBackToTheStorePage) {
    Settings::Override("platform.store", "android");
    Settings::Override("review.fails", GetParam().fails ? "true" : "false");
    StartServices();
    ASSERT_TRUE(InAppReviewManager::Instance);
    InAppReviewManager::Instance->RequestReview();
    // The flow goes on over several frames, so its steps are read only after these.
    Frames(4);
    std::vector<std::string> steps;
    for (const auto& step : PlatformServices::review().steps())
        steps.push_back(step.step);
    EXPECT_EQ(steps, GetParam().steps);
    EXPECT_EQ(PlatformServices::storeOpener().opened().size(), GetParam().storePagesOpened);
}

// A working review requests, then launches and opens no page. A failing one stops after the
// request and opens the store page once.
INSTANTIATE_TEST_SUITE_P(Review, ReviewFlowTest,
                         ::testing::Values(ReviewCase{"Works", false, {"request", "launch"}, 0},
                                           ReviewCase{"Fails", true, {"request"}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceStartUpTest, ServicesSurviveTheChangeToTheGameScene) {
    // This loader builds nothing and reports success, so both scenes open empty and need no
    // assets.
    SceneManager::SetLoader([](Scene&) { return true; });
    SceneManager::SetBuildScenes({"Loading", "Game"});
    SceneManager::OpenSceneNow("Loading");
    // Started while Loading is the active scene, so the services have to outlive the scene they
    // were created in.
    StartServices();
    SceneManager::LoadScene("Game");
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_TRUE(TarvexBridge::instance);
    EXPECT_TRUE(TarvexBridge::instance->adsManager);
    EXPECT_TRUE(InAppReviewManager::Instance);
    EXPECT_TRUE(RemoteConfig::Current());
    // The loader is global, so the regular one is put back for the tests that follow.
    SceneLoader::Install();
}

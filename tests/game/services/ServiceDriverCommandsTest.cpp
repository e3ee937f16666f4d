// The driver's service commands: analytics with typed parameters, sounds by channel, ads on
// screen and acting on them, and what the other device services did.
#include "game/services/ServiceDriverCommands.h"

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/platform/TestAdNetwork.h"
#include "game/services/SoundManager.h"
#include "tests/game/services/ServicesFixture.h"

using nlohmann::json;

// Uses the services as the game would, then calls the matching driver command and checks the JSON
// it answers with. Most set-up goes through the live services, so frames have to run before sounds
// can play or ads appear.
class ServiceDriverCommandsTest : public ServicesTest {};

TEST_F(ServiceDriverCommandsTest, AnalyticsListsEventsWithKindsAndProperties) {
    PlatformServices::analytics().LogEvent("level_win", {AnalyticsParameter::Integer("level", 4),
                                                         AnalyticsParameter::Double("time", 1.5),
                                                         AnalyticsParameter::Text("by", "me")});
    PlatformServices::analytics().SetUserProperty("level_reach", "4");
    json answer = ServiceDriverCommands::Analytics();
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["events"][0]["name"], "level_win");
    // Parameters are an array of name, kind and value triples rather than an object, which keeps
    // their order.
    EXPECT_EQ(answer["events"][0]["params"],
              json::parse(R"([["level","int",4],["time","double",1.5],["by","string","me"]])"));
    EXPECT_EQ(answer["properties"]["level_reach"], "4");
}

TEST_F(ServiceDriverCommandsTest, SoundsNameTheirChannels) {
    SoundManager::InitInstance(nullptr);
    UserConfig::Instance().SetMusic(false);  // the game manager's own track stays unstarted
    Frames(7);
    // Back on in time for the Music1 call below, with no frame in between for another track to
    // start.
    UserConfig::Instance().SetMusic(true);
    SoundManager* sounds = SoundManager::instance;
    sounds->PlaySound("Coin", false, 0, 1);
    sounds->PlaySound("Coin", false, 0, 1);  // refused by the gate: not listed
    sounds->PlaySoundMedium("Walk1", true, 1);
    sounds->PlayBGMusic("Music1", true, true);
    json played = ServiceDriverCommands::Sounds()["played"];
    // Four calls but three entries, because the second Coin was refused; the indexes below count
    // only what played.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0]["name"], "Coin");
    EXPECT_EQ(played[0]["channel"], "effects");
    EXPECT_EQ(played[1]["channel"], "medium");
    EXPECT_EQ(played[2]["name"], "Music1");
    EXPECT_EQ(played[2]["channel"], "music");
    // No frame ran since the calls, so the start time still equals the current time.
    EXPECT_FLOAT_EQ(played[0]["time"].get<float>(), Time::time());
}

TEST_F(ServiceDriverCommandsTest, AdsShowWhatIsOnScreenAndAdActsOnIt) {
    Instantiate(Resources::LoadPrefab("Services"));
    // Long enough for the start-up app-open ad to be on screen.
    Frames(62);
    json ads = ServiceDriverCommands::Ads();
    EXPECT_EQ(ads["showing"], json::parse(R"({"format":"appopen","placement":null})"));
    EXPECT_EQ(ads["shown"][0]["format"], "appopen");
    // Neither action applies to an app-open ad. A refusal leaves the ad up, as the close that
    // follows still succeeds.
    EXPECT_EQ(ServiceDriverCommands::Ad("reward")["ok"], false);
    EXPECT_EQ(ServiceDriverCommands::Ad("open")["ok"], false);
    EXPECT_EQ(ServiceDriverCommands::Ad("close")["ok"], true);
    Frames(1);
    EXPECT_TRUE(ServiceDriverCommands::Ads()["showing"].is_null());
    // With nothing on screen, closing is refused too.
    EXPECT_EQ(ServiceDriverCommands::Ad("close")["ok"], false);
    EXPECT_EQ(ServiceDriverCommands::Ads()["banner"], true);
}

TEST_F(ServiceDriverCommandsTest, PlatformReportsRemindersReviewsStoreAndAttribution) {
    // Set before the services start, so they already find the Android store when they come up.
    Settings::Override("platform.store", "android");
    Instantiate(Resources::LoadPrefab("Services"));
    Frames(2);
    TarvexBridge::instance->RateGame();
    TarvexBridge::instance->LogInterShow(3, "WinLevel");
    json platform = ServiceDriverCommands::Platform();
    EXPECT_EQ(platform["notifications"].size(), 4u);
    EXPECT_EQ(platform["notifications"][0]["channel"], "message_channel_id");
    EXPECT_TRUE(platform["notifications"][0]["fireTime"].is_string());
    // Rating the game opens a store page directly; the empty review list below shows that the
    // in-app review flow was not involved.
    EXPECT_EQ(platform["opened"].size(), 1u);
    EXPECT_EQ(platform["attribution"]["Interstitial_show"].size(), 1u);
    EXPECT_TRUE(platform["reviews"].empty());
    // Without any vibration the answer is an empty array, not null.
    EXPECT_EQ(ServiceDriverCommands::Vibrations()["started"], json::array());
}

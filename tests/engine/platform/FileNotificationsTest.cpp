// Local notifications: the schedule file rewritten at each change, fire times on the game's
// wall clock, refused channels, and delivery of a reminder that comes due while running.
#include "engine/platform/FileNotifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/engine/platform/PlatformFixture.h"

namespace {
using namespace std::chrono_literals;

// 2024-03-01T08:00:00Z.
const WallClock::TimePoint kStart = std::chrono::system_clock::from_time_t(1709280000);

// Fills the notification by position, so the order must follow the struct's fields. Tests vary
// only the title and the fire time; the channel matches the one registered in SetUp.
Notification Reminder(const std::string& title, WallClock::TimePoint fireTime) {
    return {title,     "Come back!", fireTime,         "message_channel_id",
            "default", "icon_0",     Color(0, 1, 0, 1)};
}
}  // namespace

class FileNotificationsTest : public PlatformTest {
protected:
    // The base SetUp comes first because it sets the data directory the schedule file is written
    // to. The channel is registered here because Schedule refuses a notification whose channel is
    // unknown.
    void SetUp() override {
        PlatformTest::SetUp();
        WallClock::SetStart(kStart);
        notifications.RegisterChannel(
            {"message_channel_id", "messagechannel name", "Generic notifications", 3});
    }
    // Reads the file afresh at each call, so a test sees what the last change wrote. A missing or
    // empty file makes the parser throw, which fails the test.
    nlohmann::json ReadFile() const {
        std::ifstream in(DataFile("notifications.json"));
        return nlohmann::json::parse(in);
    }

    FileNotifications notifications;
};

TEST_F(FileNotificationsTest, ScheduleIsWrittenWholeWithWallClockFireTimes) {
    Frames(60);  // one second of game time after the wall-clock start
    notifications.Schedule(Reminder("Day 1", WallClock::now() + 24h));
    notifications.Schedule(Reminder("Day 2", WallClock::now() + 48h));

    auto doc = ReadFile();
    ASSERT_EQ(doc["notifications"].size(), 2u);
    const auto& first = doc["notifications"][0];
    EXPECT_EQ(first["title"], "Day 1");
    EXPECT_EQ(first["message"], "Come back!");
    EXPECT_EQ(first["channel"], "message_channel_id");
    // Sixty frames add one second to the 08:00:00 start, and 24 hours more give 08:00:01 on the
    // next day. The epoch value below is the same sum: the start plus 86400 plus 1.
    EXPECT_EQ(first["fireTime"], "2024-03-02T08:00:01Z");
    EXPECT_EQ(first["fireEpochSeconds"], 1709280000 + 86400 + 1);
    EXPECT_EQ(doc["channels"][0]["id"], "message_channel_id");

    notifications.CancelAll();
    // Cancelling rewrites the file with an empty list. It still has to exist and parse, or
    // ReadFile would throw.
    EXPECT_TRUE(ReadFile()["notifications"].empty());
    EXPECT_TRUE(notifications.scheduled().empty());
}

TEST_F(FileNotificationsTest, UnregisteredChannelIsRefused) {
    Notification n = Reminder("Lost", WallClock::now() + 1h);
    n.channel = "nowhere";
    // 0 is the id that means refused; the notification is neither kept nor delivered.
    EXPECT_EQ(notifications.Schedule(n), 0);
    EXPECT_TRUE(notifications.scheduled().empty());
    EXPECT_EQ(Debug::errors().size(), 1u);
}

TEST_F(FileNotificationsTest, DueReminderReachesTheHandlerOnceAndLeavesTheSchedule) {
    std::vector<std::string> received;
    notifications.SetReceivedHandler(
        [&](const ScheduledNotification& s) { received.push_back(s.notification.title); });
    notifications.Schedule(Reminder("Soon", WallClock::now() + 1s));
    notifications.Schedule(Reminder("Later", WallClock::now() + 24h));
    // 59 frames are about 0.98 seconds, just short of the reminder. The two frames after that pass
    // the one-second mark with a frame to spare, and a repeated delivery would show up as a second
    // entry.
    Frames(59);
    EXPECT_TRUE(received.empty());
    Frames(2);
    EXPECT_EQ(received, std::vector<std::string>{"Soon"});
    // Delivery must also rewrite the file, so that the reminder already handled is gone from it.
    ASSERT_EQ(ReadFile()["notifications"].size(), 1u);
    EXPECT_EQ(ReadFile()["notifications"][0]["title"], "Later");
}

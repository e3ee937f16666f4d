// MobileNotificationManager: schedules the reminder notifications when the loading scene
// starts — it cancels what an earlier run scheduled, registers the channel and schedules four
// reminders 1, 2, 3 and 5 days ahead, each with a title and a message drawn from its lists
// (scene settings), and logs notifications that arrive while the game runs.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

class MobileNotificationManager : public Behaviour {
    LOODASH_COMPONENT("MobileNotificationManager")

public:
    static constexpr const char* kChannelId = "message_channel_id";
    // Minutes from now of the four reminders.
    static constexpr int kReminderMinutes[] = {1440, 2880, 4320, 7200};

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    std::vector<std::string> notificationTitles;
    std::vector<std::string> notificationMessages;
    // The icon style of a notification; start-up scheduling does not use it.
    int iconType = 0;

private:
    void ScheduleReminders();
};

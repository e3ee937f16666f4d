// FileNotifications: local notifications on the desktop. The channels and the schedule are
// written whole to notifications.json in the data directory (Application::persistentDataPath)
// at every change, fire times both as ISO text (UTC) and epoch seconds; the schedule belongs
// to this run, as the game cancels and reschedules its reminders at every start. A frame hook
// hands a notification whose time has come to the received handler and drops it. The desktop
// is never opened from a notification.
#pragma once

#include "engine/platform/NotificationService.h"

class FileNotifications : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";

    FileNotifications();
    ~FileNotifications() override;
    FileNotifications(const FileNotifications&) = delete;
    FileNotifications& operator=(const FileNotifications&) = delete;

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const Notification& notification) override;
    void CancelAll() override;
    void SetReceivedHandler(ReceivedHandler handler) override { handler_ = std::move(handler); }
    bool openedFromNotification() const override { return false; }

    const std::vector<NotificationChannel>& channels() const override { return channels_; }
    const std::vector<ScheduledNotification>& scheduled() const override { return scheduled_; }

    // The schedule file in the current data directory; empty when there is none.
    static std::string ScheduleFile();

private:
    bool HasChannel(const std::string& id) const;
    void DeliverDue();
    void Save() const;

    int hookId_ = 0;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    ReceivedHandler handler_;
};

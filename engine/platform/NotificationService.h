// NotificationService: local notifications as the game sees them — register a channel,
// schedule reminders for a wall-clock time (WallClock), cancel them all, and hear of one that
// fires while the game runs. The schedule is readable for the driver and tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/platform/WallClock.h"

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default importance
};

struct Notification {
    std::string title;
    std::string message;
    WallClock::TimePoint fireTime;
    std::string channel;
    std::string smallIcon;
    std::string largeIcon;
    Color color;
};

struct ScheduledNotification {
    int id;
    Notification notification;
};

class NotificationService {
public:
    using ReceivedHandler = std::function<void(const ScheduledNotification&)>;

    virtual ~NotificationService() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The new notification's id, or 0 when it was refused (its channel is not registered).
    virtual int Schedule(const Notification& notification) = 0;
    virtual void CancelAll() = 0;
    // Called on the main thread for each notification whose time comes while the game runs.
    virtual void SetReceivedHandler(ReceivedHandler handler) = 0;
    // Whether the player opened the game by tapping a notification.
    virtual bool openedFromNotification() const = 0;

    virtual const std::vector<NotificationChannel>& channels() const = 0;
    virtual const std::vector<ScheduledNotification>& scheduled() const = 0;
};

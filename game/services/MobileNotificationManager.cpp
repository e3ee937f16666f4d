// MobileNotificationManager: the start-up schedule of reminders.
#include "game/services/MobileNotificationManager.h"

#include <chrono>

#include "engine/base/Debug.h"
#include "engine/base/Random.h"
#include "engine/platform/PlatformServices.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/services/ServiceRoot.h"

// Awake hands the object to ServiceRoot, and Start does the notification work in one pass against
// the shared service: clear, register the channel, schedule, then listen. Each launch therefore
// rebuilds the whole schedule, counted from that moment.
LOODASH_REGISTER_COMPONENT(MobileNotificationManager);

namespace {
// The list must not be empty, since index 0 would already be out of bounds; ScheduleReminders
// checks this first. The result refers into the list itself.
const std::string& PickFrom(const std::vector<std::string>& texts) {
    return texts[static_cast<size_t>(Random::Range(0, static_cast<int>(texts.size())))];
}
}  // namespace

void MobileNotificationManager::Visit(FieldVisitor& v) {
    v("notificationTitles", notificationTitles);
    v("notificationMessages", notificationMessages);
    v("iconType", iconType);
}

void MobileNotificationManager::Awake() {
    ServiceRoot::KeepAcrossLoads(*this);
}

void MobileNotificationManager::Start() {
    NotificationService& service = PlatformServices::notifications();
    // Clearing comes before scheduling, as otherwise each launch would add four more reminders to
    // those still pending.
    service.CancelAll();
    service.RegisterChannel({kChannelId, "messagechannel name", "Generic notifications", 3});
    ScheduleReminders();
    service.SetReceivedHandler([](const ScheduledNotification& received) {
        const Notification& n = received.notification;
        Debug::Log("Notification received : " + std::to_string(received.id) + " " + n.title + " " +
                   n.message + " " + n.channel);
    });
    if (service.openedFromNotification()) Debug::Log("App was opened with notification!");
}

void MobileNotificationManager::ScheduleReminders() {
    // After this early return Start still installs its handler, but the earlier reminders are
    // already cancelled, so none remain.
    if (notificationTitles.empty() || notificationMessages.empty()) {
        Debug::LogError("MobileNotificationManager on '" + name() +
                        "': notificationTitles and notificationMessages must not be empty");
        return;
    }
    NotificationService& service = PlatformServices::notifications();
    for (int minutes : kReminderMinutes) {
        Notification reminder;
        // Title and message are drawn independently, so the lists may differ in length and any
        // title can meet any message.
        reminder.title = PickFrom(notificationTitles);
        reminder.message = PickFrom(notificationMessages);
        // For example, 1440 minutes is 24 hours from now and 7200 is 120 hours.
        reminder.fireTime = WallClock::now() + std::chrono::minutes(minutes);
        reminder.channel = kChannelId;
        reminder.smallIcon = "default";
        reminder.largeIcon = "icon_0";
        reminder.color = Color(0, 1, 0, 1);
        service.Schedule(reminder);
    }
}

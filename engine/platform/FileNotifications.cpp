// Local notifications: the schedule, its file and delivery of the ones that come due.
#include "engine/platform/FileNotifications.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Application.h"
#include "engine/base/Debug.h"
#include "engine/scene/FrameLoop.h"

namespace {
using nlohmann::json;

// Channels and scheduled notifications live in memory, and each change rewrites the whole schedule
// file through Save. A channel must be registered before a notification can name it. At the end of
// each frame a hook moves the due notifications out of the schedule, saves what remains and passes
// them to the handler.
json ChannelJson(const NotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"importance", channel.importance}};
}

json NotificationJson(const ScheduledNotification& scheduled) {
    const Notification& n = scheduled.notification;
    return {{"id", scheduled.id},
            {"title", n.title},
            {"message", n.message},
            {"fireTime", WallClock::ToIsoText(n.fireTime)},
            {"fireEpochSeconds", WallClock::ToEpochSeconds(n.fireTime)},
            {"channel", n.channel},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"color", {n.color.r, n.color.g, n.color.b, n.color.a}}};
}
}  // namespace

FileNotifications::FileNotifications() {
    // The hook captures this, so it must be removed before the object goes; the destructor does
    // that with the id kept here.
    hookId_ = FrameLoop::AddHook(FrameLoop::Phase::EndOfFrame, [this] { DeliverDue(); });
}

FileNotifications::~FileNotifications() {
    FrameLoop::RemoveHook(hookId_);
}

std::string FileNotifications::ScheduleFile() {
    const std::string& dir = Application::persistentDataPath();
    // Without a data directory the name is empty, which Save takes as a sign to keep the schedule
    // in memory only.
    return dir.empty() ? "" : (std::filesystem::path(dir) / kFileName).string();
}

void FileNotifications::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Debug::LogError("Notifications: a channel needs an id");
        return;
    }
    // Registering an id again replaces the earlier channel, keeping ids unique; the new entry
    // moves to the end of the list.
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
    Save();
}

int FileNotifications::Schedule(const Notification& notification) {
    if (!HasChannel(notification.channel)) {
        Debug::LogError("Notifications: '" + notification.title + "' names channel '" +
                        notification.channel + "', which is not registered");
        // Zero marks a refusal and cannot be mistaken for an id, because nextId_ starts at 1.
        return 0;
    }
    // The counter is not reset by CancelAll, so an id is not reused during the life of this
    // object.
    const int id = nextId_++;
    scheduled_.push_back({id, notification});
    Debug::Log("Notifications: '" + notification.title + "' at " +
               WallClock::ToIsoText(notification.fireTime));
    Save();
    return id;
}

void FileNotifications::CancelAll() {
    scheduled_.clear();
    Save();
}

bool FileNotifications::HasChannel(const std::string& id) const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [&](const NotificationChannel& c) { return c.id == id; });
}

void FileNotifications::DeliverDue() {
    const auto now = WallClock::now();
    std::vector<ScheduledNotification> due;
    // Due entries are copied out before any handler runs, so a handler may call Schedule or
    // CancelAll without disturbing this pass. A fire time equal to now is already due.
    std::erase_if(scheduled_, [&](const ScheduledNotification& s) {
        if (s.notification.fireTime > now) return false;
        due.push_back(s);
        return true;
    });
    // Most frames should end here, which keeps the per-frame hook from writing the file when
    // nothing changed.
    if (due.empty()) return;
    // Saved before the handlers run, so the file no longer lists these notifications when the game
    // reacts to them.
    Save();
    for (const auto& notification : due)
        if (handler_) handler_(notification);
}

void FileNotifications::Save() const {
    const std::string file = ScheduleFile();
    if (file.empty()) return;
    json doc = {{"channels", json::array()}, {"notifications", json::array()}};
    for (const auto& channel : channels_)
        doc["channels"].push_back(ChannelJson(channel));
    for (const auto& scheduled : scheduled_)
        doc["notifications"].push_back(NotificationJson(scheduled));
    // Written beside and renamed over, so a crash never leaves half a schedule.
    const std::string partial = file + ".partial";
    std::error_code error;
    // The error_code overload reports failure without throwing; an error set here also blocks the
    // rename below.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    {
        // The enclosing block closes the stream, and so flushes its buffer, before the file is
        // renamed.
        std::ofstream out(partial, std::ios::trunc);
        // The replace handler matters: by default dump throws on text that is not valid UTF-8,
        // such as a badly encoded title.
        out << doc.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
        if (!out) error = std::make_error_code(std::errc::io_error);
    }
    // Skipped after an earlier error, so the previous schedule file stays in place.
    if (!error) std::filesystem::rename(partial, file, error);
    if (error) Debug::LogError("Notifications: cannot write '" + file + "': " + error.message());
}

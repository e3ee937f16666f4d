// ServiceDriverCommands: reads the services' records without creating scene objects.
#include "game/services/ServiceDriverCommands.h"

#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/NoAdNetwork.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/TestAdNetwork.h"
#include "game/services/SoundManager.h"

using nlohmann::json;

namespace {
// Each command turns records that the platform services already keep into one JSON answer, and the
// helpers here shape the parts. Nothing is cached between calls, so an answer reflects the
// services at that moment. Ad is the one command that changes anything, by acting on the test ad
// network; the others only read. Failures are returned as answers built by Fail.
json Fail(const std::string& error) {
    return {{"ok", false}, {"error", error}};
}

// Visiting the variant keeps the value's own JSON type, so a number stays a number and is not
// turned into text.
json ParameterJson(const AnalyticsParameter& parameter) {
    json value = std::visit([](const auto& v) { return json(v); }, parameter.value());
    return json::array({parameter.name(), parameter.kind(), value});
}

// An ad without a placement gives null, which keeps it distinct from one whose placement is an
// empty text.
json PlacementJson(const std::optional<std::string>& placement) {
    return placement ? json(*placement) : json(nullptr);
}

// The sound manager's channel that a source id belongs to, or none.
std::optional<std::string> ChannelOf(AudioBackend::SourceId source) {
    // The lookup uses the manager's sources as they are now, not as they were when the sound
    // started. Without a manager no sound has a channel, and Sounds then answers with an empty
    // list.
    SoundManager* sounds = SoundManager::instance;
    if (!sounds) return std::nullopt;
    const std::pair<const Ref<AudioSource>*, const char*> channels[] = {
        {&sounds->sound, "effects"},
        {&sounds->sound_medium, "medium"},
        {&sounds->bgMusic, "music"}};
    for (const auto& [channel, name] : channels)
        if (*channel && (*channel)->GetInstanceID() == source) return name;
    // Unassigned channels were skipped above, so this also covers a source that belongs to
    // something other than the manager.
    return std::nullopt;
}
}  // namespace

json ServiceDriverCommands::Analytics() {
    const AnalyticsService& analytics = PlatformServices::analytics();
    // Created as an explicit array so that no events gives [] and not null.
    json events = json::array();
    for (const AnalyticsEvent& event : analytics.events()) {
        json params = json::array();
        for (const AnalyticsParameter& parameter : event.params)
            params.push_back(ParameterJson(parameter));
        events.push_back({{"name", event.name}, {"params", params}});
    }
    return {{"ok", true}, {"events", events}, {"properties", analytics.properties()}};
}

json ServiceDriverCommands::Sounds() {
    // The web page starts on the silent backend and moves to the device at the first gesture.
    const AudioBackend& audio = AudioSystem::backend();
    // Started sounds whose source matches none of the three channels are left out, so this list
    // can be shorter than the backend's.
    json played = json::array();
    for (const StartedSound& started : audio.started())
        if (auto channel = ChannelOf(started.source))
            played.push_back(
                {{"name", started.clip}, {"channel", *channel}, {"time", started.time}});
    return {{"ok", true}, {"played", played}, {"backend", audio.name()}};
}

json ServiceDriverCommands::Vibrations() {
    return {{"ok", true}, {"started", PlatformServices::vibrator().started()}};
}

json ServiceDriverCommands::Ads() {
    // Without ads nothing ever shows; the rewards granted in their place are listed instead.
    if (const NoAdNetwork* none = PlatformServices::noAds())
        return {{"ok", true},
                {"network", "none"},
                {"showing", nullptr},
                {"banner", false},
                {"shown", json::array()},
                {"rewards", none->rewards()},
                {"toast", none->toastShowing()}};
    const TestAdNetwork* ads = PlatformServices::testAds();
    if (!ads) return Fail("the ad network in use is not the test ad network");
    // Stays null when no full-screen ad is up; shown below is the history and is filled
    // independently.
    json showing = nullptr;
    if (auto ad = ads->showing())
        showing = {{"format", AdFormatName(ad->format)},
                   {"placement", PlacementJson(ad->placement)}};
    json shown = json::array();
    for (const auto& impression : ads->shown())
        shown.push_back({{"format", AdFormatName(impression.format)},
                         {"placement", PlacementJson(impression.placement)},
                         {"time", impression.time}});
    return {{"ok", true},
            {"network", "test"},
            {"showing", showing},
            {"banner", ads->bannerShowing()},
            {"shown", shown}};
}

// Checks run from the network to the ad to the action, so a misspelt action with no ad on screen
// reports the missing ad, not the bad argument.
json ServiceDriverCommands::Ad(const std::string& action) {
    if (PlatformServices::noAds())
        return Fail("no full-screen ad is showing: the game plays without ads (--ads none)");
    TestAdNetwork* ads = PlatformServices::testAds();
    if (!ads) return Fail("the ad network in use is not the test ad network");
    auto ad = ads->showing();
    if (!ad) return Fail("no full-screen ad is showing");
    // Taken before acting, so the answer can still name the format after Close has ended the ad.
    const std::string format = AdFormatName(ad->format);
    if (action == "reward") {
        // A false result means nothing was granted, and it becomes a failure naming the format.
        // This branch does not call Close; closing is a separate action.
        if (!ads->CompleteReward()) return Fail("the " + format + " ad on screen has no reward");
    } else if (action == "close") {
        ads->Close();
    } else {
        return Fail("argument 'action' must be close or reward");
    }
    return {{"ok", true}, {"action", action}, {"format", format}};
}

json ServiceDriverCommands::Platform() {
    json notifications = json::array();
    for (const ScheduledNotification& scheduled : PlatformServices::notifications().scheduled()) {
        const Notification& n = scheduled.notification;
        notifications.push_back({{"title", n.title},
                                 {"message", n.message},
                                 {"fireTime", WallClock::ToIsoText(n.fireTime)},
                                 {"channel", n.channel}});
    }
    json reviews = json::array();
    for (const ReviewStep& step : PlatformServices::review().steps())
        reviews.push_back({{"time", step.time}, {"step", step.step}, {"ok", step.ok}});
    // Starts as an object so that no events gives {}. Indexing a new name creates a null, which
    // push_back turns into an array: two events named "a" end as {"a": [first, second]}.
    json attribution = json::object();
    for (const AttributionEvent& event : PlatformServices::attribution().events())
        attribution[event.name].push_back(event.values);
    return {{"ok", true},
            {"notifications", notifications},
            {"reviews", reviews},
            {"opened", PlatformServices::storeOpener().opened()},
            {"attribution", attribution}};
}

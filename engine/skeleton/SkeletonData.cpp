// Reading, checking and caching skeleton data.
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/assets/FieldJson.h"
#include "engine/assets/Resources.h"
#include "engine/base/BoundedJson.h"
#include "engine/base/Debug.h"

namespace {
// The file's layout, read through the same field visitor as every other asset.
struct SkeletonFile {
    std::vector<SkeletonSlotData> slots;
    std::vector<std::string> skins;
    std::vector<SkeletonClip> animations;

    void Visit(FieldVisitor& v) {
        v("slots", slots);
        v("skins", skins);
        v("animations", animations);
    }
};

// Reports each bad name by its index in the list. The first holder of a name passes and later ones
// fail: "a", "b", "a" under /slots gives one error, at /slots/2. Empty names never enter the set,
// so two of them count as two missing names, not as a repeat.
template <class T, class NameOf>
void CheckNames(const std::vector<T>& items, const std::string& path, NameOf nameOf,
                FieldErrors& errors) {
    std::set<std::string> seen;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& name = nameOf(items[i]);
        std::string at = path + "/" + std::to_string(i);
        if (name.empty())
            errors.Add(at, "has no name");
        else if (!seen.insert(name).second)
            errors.Add(at, "repeats the name '" + name + "'");
    }
}

// A duration that is negative or not finite ends the check early, because event times have nothing
// sound to be measured against.
void CheckTimeline(const SkeletonClip& clip, const std::string& path, FieldErrors& errors) {
    if (!std::isfinite(clip.duration) || clip.duration < 0.0f) {
        errors.Add(path + "/duration", "must be zero or more seconds");
        return;
    }
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const SkeletonEvent& e = clip.events[i];
        std::string at = path + "/events/" + std::to_string(i);
        if (e.name.empty()) errors.Add(at, "has no name");
        // Written as a negated range so that a NaN time fails too. Both ends are allowed: with a
        // duration of 0.8, keys at 0 and 0.8 pass and 0.9 is reported.
        if (!(e.time >= 0.0f && e.time <= clip.duration))
            errors.Add(at + "/time", "lies outside the animation");
    }
}

// What the field types cannot say: names present and distinct, times inside animations.
void Check(const SkeletonFile& file, FieldErrors& errors) {
    auto byName = [](const auto& item) -> const std::string& { return item.name; };
    CheckNames(file.slots, "/slots", byName, errors);
    CheckNames(file.animations, "/animations", byName, errors);
    CheckNames(
        file.skins, "/skins", [](const std::string& s) -> const std::string& { return s; }, errors);
    for (size_t i = 0; i < file.animations.size(); ++i)
        CheckTimeline(file.animations[i], "/animations/" + std::to_string(i), errors);
}

// Collects the errors first and logs them together, so one load shows them all. A single error
// rejects the whole skeleton; no partly filled data is returned.
std::shared_ptr<const SkeletonData> Build(const std::string& name, const nlohmann::json& doc) {
    FieldErrors errors;
    SkeletonFile file;
    if (doc.is_object()) {
        FieldJson::ReadObject([&file](FieldVisitor& v) { file.Visit(v); }, doc,
                              FieldReadMode::Asset, {}, "", errors);
        // Runs even if reading the fields has already added errors, so both kinds appear in the
        // same report.
        Check(file, errors);
    } else {
        errors.Add("/", "expected an object");
    }
    if (!errors.empty()) {
        for (const std::string& line : errors.lines)
            Debug::LogError("SkeletonData '" + name + "': " + line);
        return nullptr;
    }
    return std::make_shared<const SkeletonData>(name, std::move(file.animations),
                                                std::move(file.skins), std::move(file.slots));
}

// Being local to the function, the map is built on the first call, whatever the order in which
// other files' statics are set up.
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}
}  // namespace

SkeletonData::SkeletonData(std::string name, std::vector<SkeletonClip> animations,
                           std::vector<std::string> skins, std::vector<SkeletonSlotData> slots)
    : name_(std::move(name)),
      animations_(std::move(animations)),
      skins_(std::move(skins)),
      slots_(std::move(slots)) {
    // Sorts the member, since the parameter has been moved from. The stable sort keeps events with
    // equal times in authored order: a at 0.5, b at 0.2, c at 0.5 becomes b, a, c.
    for (SkeletonClip& clip : animations_)
        std::stable_sort(
            clip.events.begin(), clip.events.end(),
            [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto doc = Resources::LoadJson(resourcePath);
    if (!doc) return nullptr;
    auto data = Build(resourcePath, *doc);
    // Failures are not cached, so the next Load of that path reads it again and logs its errors
    // again.
    if (data) cache[resourcePath] = data;
    return data;
}

// Bypasses the cache: two calls with the same name build two separate objects, and Load never
// returns either of them.
std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const std::string& name,
                                                           const std::string& text) {
    std::string error;
    auto doc = BoundedJson::Parse(text, "SkeletonData '" + name + "'", error);
    if (!doc) {
        Debug::LogError(error);
        return nullptr;
    }
    return Build(name, *doc);
}

void SkeletonData::ClearCache() {
    Cache().clear();
}

// The pointer leads into this object's own list, so a caller must keep the SkeletonData alive
// while using it, as TrackEntry does with its data_.
const SkeletonClip* SkeletonData::FindAnimation(const std::string& name) const {
    for (const SkeletonClip& clip : animations_)
        if (clip.name == name) return &clip;
    return nullptr;
}

// An exact, case-sensitive match. The empty name gets no special treatment here; Skeleton::SetSkin
// accepts it before asking.
bool SkeletonData::HasSkin(const std::string& name) const {
    return std::find(skins_.begin(), skins_.end(), name) != skins_.end();
}

// SkeletonData: the authored data of a skeletal figure — named animations with their
// lengths and user events, named skins, and slots with their setup colours for the
// procedural renderer. Loaded once per resource path from JSON
// ("Skeletons/Male" → assets/Skeletons/Male.json) and shared by every view of it:
//   { "slots": [{"name": "body", "color": "#3A7BD5"}],
//     "skins": ["default", "Skin1"],
//     "animations": [{"name": "run", "duration": 0.8,
//                     "events": [{"name": "walk", "time": 0.2, "int": 1}]}] }
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/reflect/FieldVisitor.h"

// A user event keyed on an animation's timeline, with its optional values.
struct SkeletonEvent {
    std::string name;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    void Visit(FieldVisitor& v) {
        v("name", name);
        v("time", time);
        v("int", intValue);
        v("float", floatValue);
        v("string", stringValue);
    }
};

// A named animation; its events are kept in time order.
struct SkeletonClip {
    std::string name;
    float duration = 0.0f;
    std::vector<SkeletonEvent> events;

    void Visit(FieldVisitor& v) {
        v("name", name);
        v("duration", duration);
        v("events", events);
    }
};

struct SkeletonSlotData {
    std::string name;
    Color color = Color::white();

    void Visit(FieldVisitor& v) {
        v("name", name);
        v("color", color);
    }
};

class SkeletonData {
public:
    // The data at `resourcePath`, or null with errors naming the path and the JSON path.
    static std::shared_ptr<const SkeletonData> Load(const std::string& resourcePath);
    // Data from JSON text, or null with errors naming `name`.
    static std::shared_ptr<const SkeletonData> FromJson(const std::string& name,
                                                        const std::string& text);
    // Forgets every loaded skeleton (tests, tools); data still held stays valid.
    static void ClearCache();

    // Data built in code (tests, placeholders). Events are sorted here.
    SkeletonData(std::string name, std::vector<SkeletonClip> animations,
                 std::vector<std::string> skins = {}, std::vector<SkeletonSlotData> slots = {});

    // The resource path it was loaded from, or the name it was given.
    const std::string& name() const { return name_; }
    const std::vector<SkeletonClip>& animations() const { return animations_; }
    const std::vector<std::string>& skins() const { return skins_; }
    const std::vector<SkeletonSlotData>& slots() const { return slots_; }
    const SkeletonClip* FindAnimation(const std::string& name) const;
    bool HasSkin(const std::string& name) const;

private:
    std::string name_;
    std::vector<SkeletonClip> animations_;
    std::vector<std::string> skins_;
    std::vector<SkeletonSlotData> slots_;
};

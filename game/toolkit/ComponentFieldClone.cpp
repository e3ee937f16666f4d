// ComponentFieldClone: walking dotted field paths through the field visitors.
#include "game/toolkit/ComponentFieldClone.h"

#include <functional>
#include <optional>
#include <sstream>

#include "engine/assets/FieldJson.h"
#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Copies single field values between components, addressed by dotted paths. Awake resolves each
// record's two components through Pick and hands every path pair to copyVariable. That walks both
// paths with WalkPath, each ending in a FieldSlot that points at the live value, and Write moves
// the value from one slot to the other. Failures are logged and skip only the pair concerned.
LOODASH_REGISTER_COMPONENT(ComponentFieldClone);

namespace {
using Visit = std::function<void(FieldVisitor&)>;
using Type = FieldSlot::Type;

// Where a walk along a path ended.
struct Walk {
    FieldSlot slot;
    // Concerns steps before the last one: "settings.speed" sets it when settings is a record,
    // while a path ending at "settings" does not.
    bool throughRecord = false;  // a nested record (a value) lay on the way
};

// An empty path gives no steps and a trailing dot adds none, but "a..b" gives an empty middle
// step, which is then looked up as a field name.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> steps;
    std::stringstream in(path);
    for (std::string step; std::getline(in, step, '.');)
        steps.push_back(step);
    return steps;
}

Visit VisitOf(Component* component) {
    return [component](FieldVisitor& v) { component->Visit(v); };
}

// The fields below a slot that a path can step into, or nullopt when it has none.
std::optional<Visit> Inside(const FieldSlot& slot) {
    // The slot is captured by value because the walk keeps this visitor after its own local slot
    // is gone.
    if (slot.type == Type::Struct)
        return [slot](FieldVisitor& v) { slot.visitStruct(slot.ptr, v); };
    // A null reference, or one to an object that is not a component, fails the cast and ends up as
    // nullopt.
    if (slot.type == Type::ObjectRef)
        if (auto* component = dynamic_cast<Component*>(slot.refInfo->get(slot.ptr)))
            return VisitOf(component);
    return std::nullopt;
}

// Needs a non-null component. Each failure is logged here, so callers can stop silently on
// nullopt.
std::optional<Walk> WalkPath(Component* component, const std::string& path) {
    const std::vector<std::string> steps = Split(path);
    if (steps.empty()) {
        Debug::LogError("ComponentFieldClone: an empty field path on '" + component->name() + "'");
        return std::nullopt;
    }
    // The visitor stands for the fields at the current level. For "settings.speed" it first lists
    // the component's fields, then those of settings.
    Visit visit = VisitOf(component);
    Walk walk;
    for (size_t i = 0; i < steps.size(); ++i) {
        std::optional<FieldSlot> slot = FieldJson::FindField(visit, steps[i]);
        if (!slot) {
            Debug::LogError("ComponentFieldClone: '" + path + "' on " + component->typeName() +
                            " of '" + component->name() + "': no field '" + steps[i] + "'");
            return std::nullopt;
        }
        walk.slot = *slot;
        // The last step is the result itself, so it need not hold fields of its own.
        if (i + 1 == steps.size()) break;
        std::optional<Visit> inside = Inside(*slot);
        if (!inside) {
            Debug::LogError("ComponentFieldClone: '" + path + "' on '" + component->name() +
                            "': '" + steps[i] + "' holds no fields (or references nothing)");
            return std::nullopt;
        }
        walk.throughRecord = walk.throughRecord || slot->type == Type::Struct;
        visit = *inside;
    }
    return walk;
}

// Same value type: the same kind and, for enums, lists and records, the same declaration.
bool SameType(const FieldSlot& a, const FieldSlot& b) {
    return a.type == b.type && a.enumInfo == b.enumInfo && a.listInfo == b.listInfo &&
           a.visitStruct == b.visitStruct;
}

bool Write(const FieldSlot& from, const FieldSlot& to) {
    // References skip the SameType test; the target slot's setter gives the answer.
    if (from.type == Type::ObjectRef && to.type == Type::ObjectRef)
        return to.refInfo->set(to.ptr, from.refInfo->get(from.ptr));
    if (!SameType(from, to)) return false;
    // Both slots are offered under the same name, "value", so fields with different names can be
    // matched; the last function hands objects back unchanged.
    FieldJson::CopyFields([&from](FieldVisitor& v) { v.Field("value", from, FieldKind::Setting); },
                          [&to](FieldVisitor& v) { v.Field("value", to, FieldKind::Setting); },
                          [](Object* o) { return o; });
    return true;
}
}  // namespace

void ComponentFieldClone::copyVariable(Component* source, const std::string& sourcePath,
                                       Component* target, const std::string& targetPath) {
    if (!source || !target) {
        Debug::LogError("ComponentFieldClone: a source or target component is missing for '" +
                        sourcePath + "'");
        return;
    }
    std::optional<Walk> from = WalkPath(source, sourcePath);
    // The target is walked only after the source succeeded, so a pair logs at most one path error.
    std::optional<Walk> to = from ? WalkPath(target, targetPath) : std::nullopt;
    if (!to) return;
    const std::string what =
        "'" + source->name() + "'." + sourcePath + " to '" + target->name() + "'." + targetPath;
    // Only the target's flag matters: reading the source through a record is fine.
    if (to->throughRecord) {
        Debug::LogWarning("ComponentFieldClone: copying " + what +
                          " writes into a copy of a nested record; the target keeps its value");
        return;
    }
    if (!Write(from->slot, to->slot))
        Debug::LogError("ComponentFieldClone: cannot copy " + what + ": the types differ");
}

Component* ComponentFieldClone::Pick(Component* referenced, const std::string& typeName) const {
    // A null reference passes through and is reported later by copyVariable, once for each pair.
    if (!referenced || typeName.empty()) return referenced;
    // The first component with exactly this type name wins when the object carries several.
    for (auto& component : referenced->gameObject()->components())
        if (typeName == component->typeName()) return component.get();
    Debug::LogError("ComponentFieldClone on '" + name() + "': '" + referenced->name() +
                    "' has no " + typeName);
    return nullptr;
}

void ComponentFieldClone::Awake() {
    // Records and pairs run in list order, so a later pair can read a value that an earlier one
    // wrote.
    for (const CloneFieldInfo& info : clonesInfo) {
        Component* from = Pick(info.from, info.fromComponent);
        Component* to = Pick(info.to, info.toComponent);
        for (const Strings& pair : info.variables)
            copyVariable(from, pair.from, to, pair.to.empty() ? pair.from : pair.to);
    }
    Object::Destroy(this);
}

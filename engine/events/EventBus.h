// EventBus: the named-event bus (Observer pattern; named events as in an Event Queue, but
// delivered at once) that lets game objects talk without referencing each other.
// A process-wide registry maps an event name to its listeners, in the order they were added,
// and to the payload and data group last stored under that name; these live until Reset.
// Every listener has an owning scene object: once the owner is destroyed its listeners are
// skipped (and pruned later), so a destroyed level never hears the next level's events.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/scene/Ref.h"

// The value stored with an emission; the game only ever stores bools.
using EventPayload = std::variant<bool, int, float, std::string>;

class EventBus {
public:
    using Action = std::function<void()>;
    // Names one listener for StopListening; 0 is never a listener.
    using ListenerId = int;

    // Appends `action` to the listeners of `name`; it runs while `owner` is alive.
    // The same action added twice runs twice. Returns 0 (and logs) without an owner or action.
    static ListenerId Listen(const std::string& name, Action action, const Object* owner);
    static void StopListening(const std::string& name, ListenerId id);

    // Runs the listeners of `name` synchronously, in the order they were added. Listeners
    // added meanwhile wait for the next emission; one that throws is logged and the rest run.
    static void Emit(const std::string& name);
    // Stores `payload` as the last payload of `name` (it stays stored), then emits.
    static void Emit(const std::string& name, EventPayload payload);

    // The last stored payload as a bool: false when none was stored or it is not a bool.
    static bool ReadBool(const std::string& name);

    // Stores a list under `name`, replacing an earlier one; it does not emit.
    static void SetDataGroup(const std::string& name, std::vector<int> values);
    // The list last stored under `name`, or nothing when none ever was.
    static std::optional<std::vector<int>> ReadDataGroup(const std::string& name);

    // Forgets every event, listener and stored value (tests).
    static void Reset();

private:
    struct Listener {
        ListenerId id;
        Action action;
        Ref<const Object> owner;
        bool removed = false;  // stopped during an emission that still holds it
    };
    struct Event {
        std::vector<std::shared_ptr<Listener>> listeners;
        std::optional<EventPayload> payload;
        std::optional<std::vector<int>> dataGroup;
    };

    static void Call(const std::string& name, const Listener& listener);
    static void PruneDeadOwners(const std::string& name);
    static const Event* FindEvent(const std::string& name);

    static inline std::unordered_map<std::string, Event> events_;
    static inline ListenerId nextId_ = 1;
};

// EventBus: listener lists, emission and the stored values.
#include "engine/events/EventBus.h"

#include <algorithm>
#include <exception>

#include "engine/base/Debug.h"

namespace {
// Runs named callbacks from a map that keeps one record per event name. Listening and storing
// create the record on first use, while emitting, reading and stopping only look it up. Listeners
// are shared pointers, so an emission can walk its own copy of the list while callbacks add or
// stop listeners, and still see the flags set on them. Call contains whatever a callback throws,
// so one failure does not end the emission.
std::string Describe(const Object* owner) {
    return owner ? "'" + owner->name() + "'" : std::string("a destroyed object");
}
}  // namespace

EventBus::ListenerId EventBus::Listen(const std::string& name, Action action, const Object* owner) {
    if (!owner || !action) {
        Debug::LogError("EventBus: a listener of '" + name + "' needs " +
                        (owner ? "an action" : "an owning object") + "; it was not added");
        return 0;
    }
    PruneDeadOwners(name);
    // Ids start at 1 and are used up only by accepted listeners, which leaves 0 free as the
    // failure value.
    auto listener = std::make_shared<Listener>(Listener{nextId_++, std::move(action), owner});
    events_[name].listeners.push_back(listener);
    return listener->id;
}

void EventBus::StopListening(const std::string& name, ListenerId id) {
    auto event = events_.find(name);
    if (event != events_.end()) {
        auto& listeners = event->second.listeners;
        auto it = std::find_if(listeners.begin(), listeners.end(),
                               [id](const auto& l) { return l->id == id; });
        if (it != listeners.end()) {
            (*it)->removed = true;
            // Erasing does not reach an emission that is walking its own copy; the flag on the
            // shared record does.
            listeners.erase(it);
            return;
        }
    }
    Debug::LogWarning("EventBus: no listener " + std::to_string(id) + " on '" + name + "'");
}

void EventBus::Emit(const std::string& name) {
    const Event* event = FindEvent(name);
    if (!event) return;
    // A copy: listeners added during the emission wait for the next one.
    const auto listeners = event->listeners;
    // The flag and the owner are tested right before each call, because an earlier callback in
    // this loop may have stopped a listener or destroyed its owner.
    for (const auto& listener : listeners)
        if (!listener->removed && listener->owner) Call(name, *listener);
}

void EventBus::Emit(const std::string& name, EventPayload payload) {
    // Stored before emitting so that callbacks can read it. A nested emission of the same name
    // replaces it for the listeners still to come.
    events_[name].payload = std::move(payload);
    Emit(name);
}

bool EventBus::ReadBool(const std::string& name) {
    const Event* event = FindEvent(name);
    if (!event || !event->payload) return false;
    // get_if gives null for another type, so a stored int 1 reads as false.
    const bool* value = std::get_if<bool>(&*event->payload);
    return value && *value;
}

void EventBus::SetDataGroup(const std::string& name, std::vector<int> values) {
    events_[name].dataGroup = std::move(values);
}

std::optional<std::vector<int>> EventBus::ReadDataGroup(const std::string& name) {
    const Event* event = FindEvent(name);
    // A name known only through Listen or a payload also reads as nothing, whereas a stored empty
    // list comes back as an empty list.
    return event ? event->dataGroup : std::nullopt;
}

// Ids keep counting, so a handle from before a Reset never names a new listener.
void EventBus::Reset() {
    events_.clear();
}

void EventBus::Call(const std::string& name, const Listener& listener) {
    std::string failure;
    try {
        listener.action();
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    Debug::LogError("EventBus: a listener of '" + name + "' owned by " +
                    Describe(listener.owner.get()) + " failed: " + failure);
}

// Lists only grow through Listen, so pruning there keeps them bounded.
void EventBus::PruneDeadOwners(const std::string& name) {
    auto event = events_.find(name);
    if (event == events_.end()) return;
    std::erase_if(event->second.listeners, [](const auto& l) { return !l->owner; });
}

const EventBus::Event* EventBus::FindEvent(const std::string& name) {
    auto event = events_.find(name);
    return event == events_.end() ? nullptr : &event->second;
}

// Running the entries of an event trigger.
#include "engine/ui/EventTrigger.h"

#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(EventTrigger);

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType eventID) {
    triggers_.push_back({eventID, {}});
    return triggers_.back();
}

void EventTrigger::OnPointerDown(const PointerEventData& eventData) {
    Run(EventTriggerType::PointerDown, eventData);
}

void EventTrigger::OnPointerUp(const PointerEventData& eventData) {
    Run(EventTriggerType::PointerUp, eventData);
}

void EventTrigger::OnPointerClick(const PointerEventData& eventData) {
    Run(EventTriggerType::PointerClick, eventData);
}

void EventTrigger::Run(EventTriggerType eventID, const PointerEventData& eventData) {
    // Callbacks may add entries; those run from the next event on.
    size_t count = triggers_.size();
    for (size_t i = 0; i < count; ++i)
        if (triggers_[i].eventID == eventID) triggers_[i].callback.Invoke(eventData);
}

// EventTrigger: per-object pointer callbacks wired without a component of their own. Each
// entry names an event kind and holds the callbacks to run with the event data; entries run
// in the order they were added. Like a button it takes presses, releases and clicks that
// reach its object.
#pragma once

#include <vector>

#include "engine/ui/ActionList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIBehaviour.h"

enum class EventTriggerType { PointerDown, PointerUp, PointerClick };

class EventTrigger : public UIBehaviour,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
    LOODASH_COMPONENT("EventTrigger")

public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        ActionList<const PointerEventData&> callback;
    };

    std::vector<Entry>& triggers() { return triggers_; }
    // A new entry for the kind; add its callbacks with entry.callback.AddListener.
    Entry& AddEntry(EventTriggerType eventID);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void Run(EventTriggerType eventID, const PointerEventData& eventData);

    std::vector<Entry> triggers_;
};

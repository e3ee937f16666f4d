// BlankBehaviour: the engine's life-cycle moments as action lists, for objects that need a
// hook without a component of their own (the sound loader hosts its routine on one).
// Each list runs its actions in the order they were added.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/ActionList.h"

class BlankBehaviour : public Behaviour {
    LOODASH_COMPONENT("BlankBehaviour")

public:
    struct Events {
        ActionList<> onAwake;
        ActionList<> onStart;
        ActionList<> onActivated;  // each time it becomes enabled
        ActionList<> onUpdate;
        ActionList<> onDeactivated;  // each time it is disabled
        ActionList<> onRemoved;
    };

    // Destroys the component's object.
    void Destroy();

    void Awake() override { events.onAwake.Invoke(); }
    void Start() override { events.onStart.Invoke(); }
    void OnEnable() override { events.onActivated.Invoke(); }
    void Update() override { events.onUpdate.Invoke(); }
    void OnDisable() override { events.onDeactivated.Invoke(); }
    void OnDestroy() override { events.onRemoved.Invoke(); }

    Events events;
};

// AutoDestroy: sends its object back to the object pool `duration` seconds of game time
// after the object first becomes active; an object that did not come from the pool is
// destroyed instead. The despawn is scheduled once, at the component's first start: a pooled
// object spawned again is NOT despawned again, so do not rely on it for pooled effects.
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

class AutoDestroy : public Behaviour {
    LOODASH_COMPONENT("AutoDestroy")

public:
    void Visit(FieldVisitor& v) override { v("duration", duration); }
    void Start() override;

    // Returns the object to the pool, or destroys it when it is not pooled.
    void DestroyObj();

    float duration = 2.0f;  // seconds before the object goes
};

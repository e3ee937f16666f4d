// PersistentObject: keeps its object across scene loads. Unlike KeepAliveView every copy
// survives; there is no check for an earlier one. Works on root objects.
#pragma once

#include "engine/scene/Behaviour.h"

class PersistentObject : public Behaviour {
    LOODASH_COMPONENT("PersistentObject")

public:
    void Awake() override;
};

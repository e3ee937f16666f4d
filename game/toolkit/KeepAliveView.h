// KeepAliveView: keeps one copy of its object across scene loads. The first copy survives;
// a copy made later (the start-up scene loaded again) finds the first and destroys itself.
// Works on root objects.
#pragma once

#include "engine/scene/Behaviour.h"

class KeepAliveView : public Behaviour {
    LOODASH_COMPONENT("KeepAliveView")

public:
    void Awake() override;
};

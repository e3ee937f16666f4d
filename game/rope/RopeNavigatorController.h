// RopeNavigatorController: marks the dragged end of the rope and caches its transform.
#pragma once

#include "engine/scene/Behaviour.h"

class RopeNavigatorController : public Behaviour {
    LOODASH_COMPONENT("RopeNavigatorController")

public:
    Transform* CacheTransform();

private:
    Transform* cacheTransform_ = nullptr;
};

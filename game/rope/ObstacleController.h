// ObstacleController: marks an obstacle of a rope level. Every polygon collider at or below
// the marked object becomes an obstacle polygon the rope bends around (the level collects
// them at its start). No state and no behaviour of its own.
#pragma once

#include "engine/scene/Behaviour.h"

class ObstacleController : public Behaviour {
    LOODASH_COMPONENT("ObstacleController")
};

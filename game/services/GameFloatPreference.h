// GameFloatPreference: a float preference under one key with a default (see GamePreference for how
// it reads and writes the preference store).
#pragma once

#include "game/services/GamePreference.h"

class GameFloatPreference : public GamePreference<float> {
public:
    using GamePreference<float>::GamePreference;
};

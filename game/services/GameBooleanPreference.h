// GameBooleanPreference: a boolean preference under one key with a default (see GamePreference for
// how it reads and writes the preference store).
#pragma once

#include "game/services/GamePreference.h"

class GameBooleanPreference : public GamePreference<bool> {
public:
    using GamePreference<bool>::GamePreference;
};

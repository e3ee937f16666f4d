// GameIntegerPreference: a integer preference under one key with a default (see GamePreference for
// how it reads and writes the preference store).
#pragma once

#include "game/services/GamePreference.h"

class GameIntegerPreference : public GamePreference<int> {
public:
    using GamePreference<int>::GamePreference;
};

// GameStringPreference: a text preference under one key with a default (see GamePreference for how
// it reads and writes the preference store).
#pragma once

#include <string>

#include "game/services/GamePreference.h"

class GameStringPreference : public GamePreference<std::string> {
public:
    using GamePreference<std::string>::GamePreference;
};

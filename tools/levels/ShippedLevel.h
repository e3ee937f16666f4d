// ShippedLevel: one level asset the game ships, named as the level scripts are
// ("draw/Level22", "rope/Level34") and by its resource path ("Level/Level22"). `Select`
// lists the existing levels of both modes in order, or the one `only` names.
#pragma once

#include <string>
#include <vector>

#include "game/core/Mode.h"

struct ShippedLevel {
    Mode mode = Mode::DrawPee;
    int number = 0;
    std::string name;  // "draw/Level22"
    std::string path;  // "Level/Level22"

    // Every existing level of both modes, draw first, or only the one named `only` (none when
    // no level has that name).
    static std::vector<ShippedLevel> Select(const std::string& only);
};

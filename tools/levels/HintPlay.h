// HintPlay: plays each level's hint as the player who copies it would, through the real
// game, and reports the hints that do not win: a hint must be a solution. Draw: each ghost
// path of the hint is drawn as one stroke, in the order the hint holds them, as soon as the
// level takes input; rope: the rope's end is dragged along the hint's path. The hint is read
// from the level's data whether it shows at the start or only through the hint button.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tools/levels/LevelPlayer.h"

class HintPlay {
public:
    explicit HintPlay(LevelPlayer& player) : player_(player) {}

    // Prints "<asset path>: hint <what happened>" per level whose hint does not win, and
    // returns whether every hint won.
    bool Check(const std::vector<ShippedLevel>& levels, std::FILE* out);

private:
    // Empty when the hint wins, else what went wrong.
    std::string Fault(const ShippedLevel& level);
    std::vector<Stroke> HintStrokes(Mode mode) const;

    LevelPlayer& player_;
};

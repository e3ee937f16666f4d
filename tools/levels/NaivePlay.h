// NaivePlay: plays each level as a player who does not think would, through the real game,
// to find levels that need no thought. Draw: for every admissible pairing of characters to
// toilets, one straight stroke per character from the character to its toilet; rope: one
// straight drag from the rope's end to the goal. Each is started 0, 0.5, ... 3 s after the
// level takes input. A level won that way is fine only when it is a tutorial level.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/LevelPlayer.h"
#include "tools/levels/TutorialLevels.h"

class NaivePlay {
public:
    static constexpr double kDelayStep = 0.5;
    static constexpr double kLastDelay = 3.0;

    NaivePlay(LevelPlayer& player, TutorialLevels tutorials)
        : player_(player), tutorials_(std::move(tutorials)) {}

    // Prints "<asset path>: naive win (pairing, delay)" or "<asset path>: holds" per level;
    // false when a level outside the tutorials is won, or a level cannot be played.
    bool Check(const std::vector<ShippedLevel>& levels, std::FILE* out);

private:
    struct Attempt {
        std::string what;  // the pairing, or "straight drag"
        std::vector<Stroke> strokes;
    };

    // The first naive win as "pairing, delay", nullopt when the level holds; `error` when
    // the level cannot be loaded.
    std::optional<std::string> FirstWin(const ShippedLevel& level, std::string& error);
    std::vector<Attempt> Attempts(Mode mode) const;
    std::vector<Attempt> Pairings() const;

    LevelPlayer& player_;
    TutorialLevels tutorials_;
};

// LevelLayout: what a level looks like to a player, as a list of gameplay pieces — a kind
// ("Male", "ToiletBoth", "Wall", "Laser"...) at a world position. Two levels are the same
// layout when both hold the same kinds of pieces and every piece can be paired with one of
// the same kind in the other level within a small distance. Used by the level tool to keep
// every shipped level distinct.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Vector2.h"

struct LevelPiece {
    std::string kind;
    Vector2 position;
};

class LevelLayout {
public:
    // Closer than this, two pieces of a kind count as standing at the same place.
    static constexpr float kSamePlaceDistance = 0.25f;

    void Add(std::string kind, Vector2 position);
    const std::vector<LevelPiece>& pieces() const { return pieces_; }

    bool SameAs(const LevelLayout& other, float tolerance = kSamePlaceDistance) const;

private:
    std::vector<Vector2> PositionsOf(const std::string& kind) const;
    // Whether the two sets pair up one to one within `tolerance`.
    static bool PairUp(const std::vector<Vector2>& mine, const std::vector<Vector2>& theirs,
                       float tolerance);

    std::vector<LevelPiece> pieces_;
};

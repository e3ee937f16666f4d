// LevelLayout: pairing pieces kind by kind with a bipartite matching, so that a greedy
// choice between two close candidates cannot hide a real match.
#include "tools/levels/inspection/LevelLayout.h"

#include <functional>
#include <set>

void LevelLayout::Add(std::string kind, Vector2 position) {
    pieces_.push_back({std::move(kind), position});
}

std::vector<Vector2> LevelLayout::PositionsOf(const std::string& kind) const {
    std::vector<Vector2> positions;
    for (const LevelPiece& piece : pieces_)
        if (piece.kind == kind) positions.push_back(piece.position);
    return positions;
}

// Only this layout's kinds are walked: once the totals match and each of these kinds has an equal
// count on both sides, no piece is left over for a kind found only in `other`.
bool LevelLayout::SameAs(const LevelLayout& other, float tolerance) const {
    if (pieces_.size() != other.pieces_.size()) return false;
    std::set<std::string> kinds;
    for (const LevelPiece& piece : pieces_)
        kinds.insert(piece.kind);
    for (const std::string& kind : kinds)
        if (!PairUp(PositionsOf(kind), other.PositionsOf(kind), tolerance)) return false;
    return true;
}

bool LevelLayout::PairUp(const std::vector<Vector2>& mine, const std::vector<Vector2>& theirs,
                         float tolerance) {
    if (mine.size() != theirs.size()) return false;
    std::vector<int> partnerOf(theirs.size(), -1);  // index into `mine`, per piece of `theirs`
    // Finds a partner for mine[i], moving earlier pieces if needed. With tolerance 0.25, mine at x
    // = 0 and 0.3 and theirs at 0.1 and -0.2: the first takes 0.1, the second can reach only 0.1,
    // so the first moves over to -0.2 and both are paired.
    std::function<bool(size_t, std::vector<bool>&)> place = [&](size_t i,
                                                                std::vector<bool>& tried) {
        for (size_t j = 0; j < theirs.size(); ++j) {
            if (tried[j] || Vector2::Distance(mine[i], theirs[j]) > tolerance) continue;
            // Marked before the recursion, so one search visits each candidate at most once and
            // cannot circle between two pieces.
            tried[j] = true;
            int previous = partnerOf[j];
            if (previous < 0 || place(static_cast<size_t>(previous), tried)) {
                partnerOf[j] = static_cast<int>(i);
                return true;
            }
        }
        return false;
    };
    for (size_t i = 0; i < mine.size(); ++i) {
        std::vector<bool> tried(theirs.size(), false);
        if (!place(i, tried)) return false;
    }
    return true;
}

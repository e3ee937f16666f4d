// Level layouts: two levels match only when every piece pairs with one of its kind within
// the distance, one to one.
#include "tools/levels/inspection/LevelLayout.h"

#include <gtest/gtest.h>

namespace {
// Turns literal lists of pieces into layouts and compares each pair with SameAs. The cases probe
// the distance limit from both sides, the kind of the pieces, their number and order, and pairings
// where the nearest partner is the wrong choice.
LevelLayout Layout(const std::vector<LevelPiece>& pieces) {
    LevelLayout layout;
    for (const LevelPiece& piece : pieces)
        layout.Add(piece.kind, piece.position);
    return layout;
}

// The name becomes the test's name; the flag is the answer expected in both directions.
struct LayoutCase {
    const char* name;
    std::vector<LevelPiece> first;
    std::vector<LevelPiece> second;
    bool same;
};
}  // namespace

class LevelLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LevelLayoutTest, MatchesPiecesOfAKindWithinTheDistance) {
    const LayoutCase& c = GetParam();
    LevelLayout first = Layout(c.first), second = Layout(c.second);
    EXPECT_EQ(first.SameAs(second), c.same);
    // Asked the other way round too, since a layout with one piece fewer could fit inside the
    // larger one and pass in one direction.
    EXPECT_EQ(second.SameAs(first), c.same);
}

// The limit lies between 0.24, which matches, and 0.26, which does not. In NeedsTheSecondChoice
// the wall at 0.3 reaches only the partner at 0.15, as -0.2 is 0.5 away, so the wall at 0 must
// take -0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLayoutTest,
    ::testing::Values(
        LayoutCase{"Identical",
                   {{"Male", {0, -2}}, {"ToiletMale", {0, 2}}},
                   {{"Male", {0, -2}}, {"ToiletMale", {0, 2}}},
                   true},
        LayoutCase{"InAnotherOrderAndJustWithin",
                   {{"Male", {0, -2}}, {"ToiletMale", {0, 2}}},
                   {{"ToiletMale", {0.24f, 2}}, {"Male", {0, -2.24f}}},
                   true},
        LayoutCase{"JustBeyond", {{"Male", {0, -2}}}, {{"Male", {0.26f, -2}}}, false},
        LayoutCase{"SamePlaceOtherKind", {{"ToiletMale", {0, 2}}}, {{"ToiletBoth", {0, 2}}}, false},
        LayoutCase{
            "OneMorePiece", {{"Male", {0, -2}}}, {{"Male", {0, -2}}, {"Wall", {0, 0}}}, false},
        LayoutCase{"TwoPiecesNearOneSpot",
                   {{"Wall", {0, 0}}, {"Wall", {3, 0}}},
                   {{"Wall", {0.1f, 0}}, {"Wall", {-0.1f, 0}}},
                   false},
        // A greedy pairing would give the first wall the nearest partner and strand the other.
        LayoutCase{"NeedsTheSecondChoice",
                   {{"Wall", {0, 0}}, {"Wall", {0.3f, 0}}},
                   {{"Wall", {0.15f, 0}}, {"Wall", {-0.2f, 0}}},
                   true},
        LayoutCase{"BothEmpty", {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

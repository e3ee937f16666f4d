// Seeded random choices: the same seed gives the same sequence on every platform (the
// values below are what the desktop build has always drawn, so seeded runs and recorded
// level scripts keep their choices), and an empty range gives its lower bound.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/base/Random.h"

namespace {
TEST(RandomTest, SeededRangesDrawTheKnownSequence) {
    struct Draw {
        int min;
        int maxExclusive;
        int expected;
    };
    const Draw fromSeed0[] = {
        {0, 10, 5}, {-5, 5, 0}, {0, 3, 2}, {100, 1000, 859}, {0, INT_MAX, 1294424480}};
    Random::InitState(0);
    for (const Draw& d : fromSeed0)
        EXPECT_EQ(Random::Range(d.min, d.maxExclusive), d.expected)
            << d.min << ".." << d.maxExclusive;

    Random::InitState(42);
    std::vector<int> eights;
    for (int i = 0; i < 6; ++i)
        eights.push_back(Random::Range(0, 8));
    EXPECT_EQ(eights, (std::vector<int>{2, 6, 7, 1, 5, 6}));
}

TEST(RandomTest, EmptyOrReversedRangeGivesItsLowerBound) {
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(RandomTest, TheWidestRangeStaysInside) {
    Random::InitState(7);
    for (int i = 0; i < 1000; ++i) {
        const int drawn = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(drawn, INT_MAX);
    }
}
}  // namespace

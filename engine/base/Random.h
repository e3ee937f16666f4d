// Random: the seeded source of every random choice, so that `--seed` makes a run
// reproducible. Integer ranges exclude their upper bound; float ranges include it.
#pragma once

#include <cstdint>
#include <random>

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float value();

private:
    static std::mt19937& Generator();
};

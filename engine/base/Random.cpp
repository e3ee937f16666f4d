// One process-wide generator, reseeded by InitState.
#include "engine/base/Random.h"

// Integer and float draws share one generator, so adding or reordering draws changes the results
// that follow. Until InitState is called, the sequence is that of seed 0.
std::mt19937& Random::Generator() {
    static std::mt19937 generator(0u);
    return generator;
}

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both of its bounds, hence the minus one.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::value() {
    return static_cast<float>(Generator()()) / static_cast<float>(std::mt19937::max());
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

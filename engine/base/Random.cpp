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

// Lemire's nearly divisionless mapping of 32 random bits onto [0, span), written out rather
// than taken from std::uniform_int_distribution, whose algorithm each C++ library chooses
// (the browser's differs from the desktop's): the same seed gives the same game everywhere.
// It is the algorithm the desktop's library used, so seeded runs kept their choices.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t product = static_cast<uint64_t>(Generator()()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(Generator()()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) +
                            static_cast<int64_t>(product >> 32));
}

float Random::value() {
    return static_cast<float>(Generator()()) / static_cast<float>(std::mt19937::max());
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

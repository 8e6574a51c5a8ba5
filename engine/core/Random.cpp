/*
 * Draws every number from one process-wide Mersenne Twister, so the same seed and the same order
 * of calls give the same sequence.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
struct Generator {
    std::uint32_t seed = 1;
    std::mt19937 engine{1};
};
Generator& G() {
    static Generator g;
    return g;
}
} // namespace

void Random::Seed(std::uint32_t seed) {
    G().seed = seed;
    G().engine.seed(seed);
}
std::uint32_t Random::seed() { return G().seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(G().engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(G().engine);
}

float Random::value() { return Range(0.0f, 1.0f); }

} // namespace engine

/*
 * Draws integers and floats from one Mersenne Twister shared by every call, seeded by the system's
 * random device on first use until InitState reseeds it.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
} // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(0, 3) draws 0, 1 or 2. The check
    // above keeps the subtraction from overflowing.
    std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
    return draw(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // uniform_real_distribution excludes its upper bound; widen it by one step to include it.
    std::uniform_real_distribution<float> draw(minInclusive, std::nextafter(maxInclusive, INFINITY));
    return std::min(draw(Generator()), maxInclusive);
}

float Random::Value() { return Range(0.0f, 1.0f); }

} // namespace engine

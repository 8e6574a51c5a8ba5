#pragma once
// Uniform random numbers for game code, from one seeded generator so a run can be replayed (--seed).
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    static std::uint32_t seed();
    static int Range(int minInclusive, int maxExclusive);       // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float value();                                        // [0, 1]
};

} // namespace engine

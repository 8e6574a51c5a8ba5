#pragma once
// The engine's global random generator: uniform integers and floats for game code. One generator
// for the whole program, so a run started with a seed (--seed) replays the same draws.
// Main thread only.
#include <cstdint>

namespace engine {

class Random {
public:
    // Restarts the sequence from a seed.
    static void InitState(std::uint32_t seed);

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive]; the bounds may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
};

} // namespace engine

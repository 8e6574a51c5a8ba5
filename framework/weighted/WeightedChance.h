#pragma once
namespace Corvane::Core::Runtime::WeightedRandomization {

// One value of a WeightedRandomizer. AdjustedWeight is the running total of the weights up to and
// including this entry, in list order.
template <class T>
struct WeightedChance {
    T Value{};
    int Weight = 0;
    int AdjustedWeight = 0;
};

} // namespace Corvane::Core::Runtime::WeightedRandomization

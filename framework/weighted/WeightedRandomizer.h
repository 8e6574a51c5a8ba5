#pragma once
// Picks values at random in proportion to integer weights. A roll r in [0, total weight) selects the
// first entry, in list order, whose running total exceeds r: weights 1 and 3 for A and B give A for
// r = 0 and B for r = 1, 2, 3. Entries with weight 0 are never picked.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/random/Random.h"
#include "framework/weighted/WeightedChance.h"

namespace Corvane::Core::Runtime::WeightedRandomization {

template <class T>
class WeightedRandomizer {
public:
    // A seed other than 0 reseeds the engine's global generator (it is shared with all game code).
    explicit WeightedRandomizer(int maxValue = 0, int seed = 0) {
        if (maxValue > 0) elements.reserve(static_cast<std::size_t>(maxValue));
        if (seed != 0) engine::Random::InitState(static_cast<std::uint32_t>(seed));
    }

    // Kept for callers of the old interface; reseeding goes through the constructor.
    void SetSeed(int) {}

    // Sets the weight of value, appending it when it is new. Negative weights count as 0.
    void AddOrUpdateValue(const T& value, int weight) {
        if (WeightedChance<T>* entry = TryGetValue(value)) entry->Weight = weight;
        else elements.push_back({value, weight, 0});
        Recompute();
    }

    // A value drawn with the engine's generator; none while the total weight is 0.
    std::optional<T> GetRandom() const {
        if (totalWeight <= 0) return std::nullopt;
        return GetValueAt(engine::Random::Range(0, totalWeight));
    }

    // The value a given roll in [0, total weight) selects; none outside that range.
    std::optional<T> GetValueAt(int roll) const {
        if (roll < 0) return std::nullopt;
        for (const auto& entry : elements)
            if (entry.AdjustedWeight > roll) return entry.Value;
        return std::nullopt;
    }

    int GetWeight(const T& value) const {
        for (const auto& entry : elements)
            if (entry.Value == value) return entry.Weight;
        return 0;
    }

    WeightedChance<T>* TryGetValue(const T& value) {
        for (auto& entry : elements)
            if (entry.Value == value) return &entry;
        return nullptr;
    }

    void ClearElementList() {
        elements.clear();
        totalWeight = 0;
    }

    const std::vector<WeightedChance<T>>& ElementList() const { return elements; }
    int TotalWeight() const { return totalWeight; }

private:
    void Recompute() {
        int running = 0;
        for (auto& entry : elements) {
            // A negative weight would lower the running total and make later rolls select wrongly.
            if (entry.Weight > 0) running += entry.Weight;
            entry.AdjustedWeight = running;
        }
        totalWeight = running;
    }

    std::vector<WeightedChance<T>> elements;
    int totalWeight = 0;
};

} // namespace Corvane::Core::Runtime::WeightedRandomization

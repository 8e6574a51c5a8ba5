/*
 * Checks a picker that draws values by integer weight. AddOrUpdateValue sets the weight of a
 * value, GetValueAt turns a given roll into a value by running totals, and GetRandom draws from a
 * generator that can be seeded.
 */
#include "framework/weighted/WeightedRandomizer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Corvane::Core::Runtime::WeightedRandomization::WeightedRandomizer;

TEST(WeightedRandomizer, RollsSelectTheFirstEntryWhoseRunningTotalExceedsThem) {
    WeightedRandomizer<std::string> picker(2);
    picker.AddOrUpdateValue("A", 1);
    picker.AddOrUpdateValue("B", 3);

    // Weights 1 and 3 give running totals 1 and 4. Roll 0 is below 1 and picks A; rolls 1 to 3 are
    // below 4 and pick B. A negative roll, or one equal to the total, picks nothing.
    const struct {
        int roll;
        std::optional<std::string> expected;
    } cases[] = {{-1, std::nullopt}, {0, "A"}, {1, "B"}, {2, "B"}, {3, "B"}, {4, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(picker.GetValueAt(c.roll), c.expected) << "roll " << c.roll;
}

TEST(WeightedRandomizer, UpdatingAWeightRebuildsTheRunningTotals) {
    WeightedRandomizer<int> picker;
    picker.AddOrUpdateValue(10, 1);
    picker.AddOrUpdateValue(20, 3);
    picker.AddOrUpdateValue(10, 2); // same value: updated in place, not appended

    EXPECT_EQ(picker.ElementList().size(), 2u);
    EXPECT_EQ(picker.TotalWeight(), 5);
    // The totals are now 2 and 5, so roll 1 belongs to 10; with the old weight of 1 it would have
    // gone to 20.
    EXPECT_EQ(picker.GetValueAt(1), 10);
    EXPECT_EQ(picker.GetValueAt(2), 20);
    EXPECT_EQ(picker.GetWeight(10), 2);
    EXPECT_EQ(picker.GetWeight(30), 0);
    EXPECT_EQ(picker.TryGetValue(30), nullptr);
}

TEST(WeightedRandomizer, DrawsOnlyValuesWithWeightAndNothingWhenEmpty) {
    WeightedRandomizer<int> picker(0, 1234);
    EXPECT_EQ(picker.GetRandom(), std::nullopt);

    picker.AddOrUpdateValue(1, 0);
    picker.AddOrUpdateValue(2, 5);
    picker.AddOrUpdateValue(3, -4); // a negative weight counts as none
    // Only the value 2 has a share of the range, so each of the 200 draws has to return it.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(picker.GetRandom(), 2);

    picker.ClearElementList();
    EXPECT_EQ(picker.GetRandom(), std::nullopt);
}

TEST(WeightedRandomizer, SameSeedRepeatsTheDraws) {
    auto draws = [] {
        // Each call builds a new picker with seed 99, so both strings start from the same
        // generator state.
        WeightedRandomizer<int> picker(3, 99);
        for (int v = 1; v <= 3; ++v) picker.AddOrUpdateValue(v, v);
        std::string seen;
        for (int i = 0; i < 30; ++i) seen += std::to_string(*picker.GetRandom());
        return seen;
    };
    EXPECT_EQ(draws(), draws());
}

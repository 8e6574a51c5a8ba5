/*
 * Checks the list helpers on small integer vectors: the null or empty test, the two ways of
 * appending, the bounded history, random picks and shuffling. The random tests set a fixed seed
 * first, so their draws repeat from run to run.
 */
#include "framework/extensions/IListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/random/Random.h"

using Corvane::Core::Runtime::Extensions::IListExtensions;

TEST(IListExtensions, IsNullOrEmpty) {
    std::vector<int>* missing = nullptr;
    std::vector<int> empty;
    std::vector<int> one{1};
    EXPECT_TRUE(IListExtensions::IsNullOrEmpty(missing));
    EXPECT_TRUE(IListExtensions::IsNullOrEmpty(&empty));
    EXPECT_FALSE(IListExtensions::IsNullOrEmpty(&one));
}

TEST(IListExtensions, TheTwoAddRangesDifferOnDuplicates) {
    std::vector<int> all{1, 2};
    // Despite its name, this one appends everything, repeats included. The second variant skips
    // the 2 already present and the second 3.
    IListExtensions::AddRangeNoDuplicate(all, {2, 3, 3});
    EXPECT_EQ(all, (std::vector<int>{1, 2, 2, 3, 3}));

    std::vector<int> unique{1, 2};
    IListExtensions::AddRangeNoDuplicate2(unique, {2, 3, 3});
    EXPECT_EQ(unique, (std::vector<int>{1, 2, 3}));
}

TEST(IListExtensions, AddValueToListKeepsABoundedHistory) {
    std::vector<int> history;
    // With true, a full list drops its oldest entry: adding 4 turns 1, 2, 3 into 2, 3, 4. With
    // false, a full list stays as it is and the new value is lost.
    for (int v = 1; v <= 5; ++v) IListExtensions::AddValueToList(history, 3, true, v);
    EXPECT_EQ(history, (std::vector<int>{3, 4, 5}));
    IListExtensions::AddValueToList(history, 3, false, 6);
    EXPECT_EQ(history, (std::vector<int>{3, 4, 5}));
}

TEST(IListExtensions, RandomItemStopsAtTheFirstMatchOrReturnsTheLastDrawn) {
    engine::Random::InitState(3);
    std::vector<int> values{1, 2, 3, 4, 5, 6};
    int draws = 0;
    int* even = IListExtensions::GetRandomItemInList<int>(&values, 50, [&](const int& v) {
        ++draws;
        return v % 2 == 0;
    });
    ASSERT_NE(even, nullptr);
    EXPECT_EQ(*even % 2, 0);

    draws = 0;
    // No value passes, so all 4 allowed draws are used and the result must not be read as a match.
    int* none = IListExtensions::GetRandomItemInList<int>(&values, 4, [&](const int& v) {
        ++draws;
        return v > 10;
    });
    EXPECT_NE(none, nullptr); // nothing satisfies: the last drawn entry comes back
    EXPECT_EQ(draws, 4);

    draws = 0;
    IListExtensions::GetRandomItemInList<int>(&values, 0, [&](const int&) { return ++draws, false; });
    EXPECT_EQ(draws, 1); // always at least one draw

    std::vector<int> empty;
    EXPECT_EQ(IListExtensions::GetRandomItemInList<int>(&empty, 5, {}), nullptr);
}

TEST(IListExtensions, ShuffleKeepsTheEntriesAndReachesEveryOrder) {
    engine::Random::InitState(11);
    std::vector<std::vector<int>> seen;
    for (int round = 0; round < 300; ++round) {
        std::vector<int> list{1, 2, 3};
        IListExtensions::Shuffle(list);
        // Recorded before the sort below, which destroys the shuffled order to compare the
        // contents. Three entries have 3 * 2 * 1 = 6 orders, so 300 rounds leave ample room to
        // meet them all.
        if (std::find(seen.begin(), seen.end(), list) == seen.end()) seen.push_back(list);
        std::sort(list.begin(), list.end());
        ASSERT_EQ(list, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(seen.size(), 6u);
}

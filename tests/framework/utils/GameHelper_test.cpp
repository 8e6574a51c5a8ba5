/*
 * Checks the helpers for linear remapping, suffix trimming, lists as JSON, enum parsing by name
 * and random pairing of two string lists. The pairing test draws on the engine's shared random
 * state and reseeds it in each round. The JSON test turns the log echo off around the inputs that
 * are meant to fail and on again afterwards.
 */
#include "framework/utils/GameHelper.h"

#include <set>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/random/Random.h"

using Corvane::Core::Runtime::Utils::GameHelper;

TEST(GameHelper, RemapMapsLinearlyWithoutClamping) {
    EXPECT_FLOAT_EQ(GameHelper::Remap(5, 0, 10, 100, 200), 150);
    // 15 lies half a range past the end of 0..10, so the result lies half a range past 200.
    EXPECT_FLOAT_EQ(GameHelper::Remap(15, 0, 10, 100, 200), 250);
    // The target range may fall: 1 is halfway through 0..2 and lands halfway down from 10 to 0.
    EXPECT_FLOAT_EQ(GameHelper::Remap(1, 0, 2, 10, 0), 5);
    EXPECT_FLOAT_EQ(GameHelper::Remap(3, 2, 2, 7, 9), 7); // empty source range: no division by zero
}

TEST(GameHelper, TrimEndRemovesOneTrailingSuffix) {
    EXPECT_EQ(GameHelper::TrimEnd("Zombie_SceneSource", "_SceneSource"), "Zombie");
    // Only the last match goes, so "abab" loses one "ab" and keeps the other.
    EXPECT_EQ(GameHelper::TrimEnd("abab", "ab"), "ab");
    EXPECT_EQ(GameHelper::TrimEnd("Zombie", "Tank"), "Zombie");
    EXPECT_EQ(GameHelper::TrimEnd("Zombie", ""), "Zombie");
}

TEST(GameHelper, JsonListsAreWrappedInItems) {
    const std::string json = GameHelper::ToJson(std::vector<int>{3, 1, 2});
    EXPECT_EQ(json, R"({"Items":[3,1,2]})");
    EXPECT_EQ(GameHelper::FromJson<int>(json), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(GameHelper::FromJson<int>("").empty());

    engine::Log::SetEcho(false);
    engine::LogCapture capture;
    // One element of the wrong type rejects the whole list, so the valid 1 is not returned either.
    // Each of the two bad inputs logs one error, which the capture counts.
    EXPECT_TRUE(GameHelper::FromJson<int>(R"({"Items":[1,"x"]})").empty());
    EXPECT_TRUE(GameHelper::FromJson<int>("{not json").empty());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
    engine::Log::SetEcho(true);
}

TEST(GameHelper, ParseEnumIgnoresCase) {
    enum class Kind { Walker, Tank };
    constexpr std::array<std::pair<std::string_view, Kind>, 2> names{{{"Walker", Kind::Walker}, {"Tank", Kind::Tank}}};
    EXPECT_EQ(GameHelper::ParseEnum<Kind>("tANK", names), Kind::Tank);
    // A name that is not in the table gives nullopt, not a default value.
    EXPECT_EQ(GameHelper::ParseEnum<Kind>("Fat", names), std::nullopt);
}

TEST(GameHelper, MixTwoListStringJoinsShuffledPairs) {
    // Two shuffled lists joined index by index, as long as the shorter one: every pair is a letter
    // and a digit, no letter or digit twice, and over a few seeds every letter leads.
    std::set<std::string> firstPairs;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // A fixed seed per round makes the shuffles repeatable, so the pairs gathered over the 40
        // rounds are the same on each run.
        engine::Random::InitState(seed);
        std::vector<std::string> first{"a", "b", "c"};
        std::vector<std::string> second{"1", "2"};
        const auto joined = GameHelper::MixTwoListString(first, second);
        ASSERT_EQ(joined.size(), 2u);
        std::set<char> letters, digits;
        for (const std::string& pair : joined) {
            ASSERT_EQ(pair.size(), 3u) << pair;
            EXPECT_TRUE(pair[0] >= 'a' && pair[0] <= 'c' && pair[1] == ' ' && (pair[2] == '1' || pair[2] == '2')) << pair;
            letters.insert(pair[0]);
            digits.insert(pair[2]);
        }
        EXPECT_EQ(letters.size(), 2u) << joined[0] << ", " << joined[1];
        EXPECT_EQ(digits, (std::set<char>{'1', '2'}));
        firstPairs.insert(joined[0]);
        // Sorting takes the shuffled order away, so the comparison looks at the contents alone.
        std::sort(first.begin(), first.end());
        EXPECT_EQ(first, (std::vector<std::string>{"a", "b", "c"})) << "shuffled in place, nothing lost";
    }
    // Shuffling just one list would fail here: with only the second shuffled, the first pair would
    // be "a 1" or "a 2" in every round.
    EXPECT_EQ(firstPairs, (std::set<std::string>{"a 1", "a 2", "b 1", "b 2", "c 1", "c 2"}));
}

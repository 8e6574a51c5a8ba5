#include "framework/utils/GameHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/random/Random.h"

using Corvane::Core::Runtime::Utils::GameHelper;

TEST(GameHelper, RemapMapsLinearlyWithoutClamping) {
    EXPECT_FLOAT_EQ(GameHelper::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(GameHelper::Remap(15, 0, 10, 100, 200), 250);
    EXPECT_FLOAT_EQ(GameHelper::Remap(1, 0, 2, 10, 0), 5);
    EXPECT_FLOAT_EQ(GameHelper::Remap(3, 2, 2, 7, 9), 7); // empty source range: no division by zero
}

TEST(GameHelper, TrimEndRemovesOneTrailingSuffix) {
    EXPECT_EQ(GameHelper::TrimEnd("Zombie_SceneSource", "_SceneSource"), "Zombie");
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
    EXPECT_TRUE(GameHelper::FromJson<int>(R"({"Items":[1,"x"]})").empty());
    EXPECT_TRUE(GameHelper::FromJson<int>("{not json").empty());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
    engine::Log::SetEcho(true);
}

TEST(GameHelper, ParseEnumIgnoresCase) {
    enum class Kind { Walker, Tank };
    constexpr std::array<std::pair<std::string_view, Kind>, 2> names{{{"Walker", Kind::Walker}, {"Tank", Kind::Tank}}};
    EXPECT_EQ(GameHelper::ParseEnum<Kind>("tANK", names), Kind::Tank);
    EXPECT_EQ(GameHelper::ParseEnum<Kind>("Fat", names), std::nullopt);
}

TEST(GameHelper, MixTwoListStringJoinsShuffledPairs) {
    engine::Random::InitState(7);
    std::vector<std::string> first{"a", "b", "c"};
    std::vector<std::string> second{"1", "2"};
    const auto joined = GameHelper::MixTwoListString(first, second);
    ASSERT_EQ(joined.size(), 2u);
    for (std::size_t i = 0; i < joined.size(); ++i) EXPECT_EQ(joined[i], first[i] + " " + second[i]);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"a", "b", "c"}));
}

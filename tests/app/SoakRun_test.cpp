// The soak plays real battles of the shipped content one after another in this process.
#include "app/SoakRun.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "support/QuietLog.h"

using namespace app;

namespace {

std::filesystem::path ShippedContent() {
    const char* dir = std::getenv("PRECINCT_CONTENT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(PRECINCT_SOURCE_DIR) / "content";
}

// Strong wins levels 1 to 3 (start, Next, Next, then past the range); the idle officer loses them
// (Home, Home, the third loss tried again, Home): every road between battles, nine battles.
TEST(SoakRun, TravelsEveryRoadAndMeasuresEachBattleAsTheScheduleSays) {
    QuietLog quiet;
    SoakOptions options;
    options.battles = 9;
    options.lastLevel = 3;
    options.skills = {"strong", "none"};
    options.contentDir = ShippedContent().string();
    SoakRun run(options);
    int reported = 0;
    ASSERT_TRUE(run.Play([&](const SoakSample&) { ++reported; })) << run.error();
    ASSERT_EQ(run.samples().size(), 9u);
    EXPECT_EQ(reported, 9);

    const std::vector<std::pair<int, SoakRoute>> expected{
        {1, SoakRoute::Start}, {2, SoakRoute::Next}, {3, SoakRoute::Next},     {1, SoakRoute::PauseHome}, {2, SoakRoute::Home},
        {3, SoakRoute::Home},  {3, SoakRoute::TryAgain}, {1, SoakRoute::Home}, {2, SoakRoute::Next}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const SoakSample& s = run.samples()[i];
        EXPECT_EQ(s.level, expected[i].first) << "battle " << s.battle;
        EXPECT_STREQ(SoakRouteName(s.route), SoakRouteName(expected[i].second)) << "battle " << s.battle;
        EXPECT_EQ(s.outcome, s.skill == "strong" ? "win" : "lose") << "battle " << s.battle;
        EXPECT_GT(s.seconds, 5.0) << "battle " << s.battle;
        EXPECT_FALSE(s.pools.empty()) << "battle " << s.battle;
        EXPECT_GT(s.pooledObjects, 0) << "battle " << s.battle;
        EXPECT_GT(s.objects, s.pooledObjects) << "battle " << s.battle;
        EXPECT_GT(s.heap, 0u) << "battle " << s.battle;
    }
    // Nine battles are too few for the heap's plateau; the other checks hold already.
    for (const SoakFinding& f : SoakCheck::Run(run.samples(), SoakTolerance{})) {
        if (f.check != "the heap stopped growing") {
            EXPECT_TRUE(f.passed) << f.check << ": " << f.detail;
        }
    }
}

constexpr const char* kPoolName = "Zombie3_Tank_SceneSource_of_a_level";

SoakSample SampleOfBattle(int battle) {
    SoakSample s;
    s.battle = battle;
    s.skill = "a skill named past the short-string room";
    for (int p = 0; p < 17; ++p) s.pools.push_back({kPoolName, 5});
    return s;
}

// As a battle does, frees blocks of the size a pool's name takes: the allocator keeps some of them
// for the next blocks of that size, and serving those leaves the heap's count as it was.
void FreeBlocksTheSizeOfAName() {
    std::array<std::string, 16> names;
    names.fill(kPoolName);
}

// A record of hundreds of battles holds far more than the plateau check's margin; none of it may show
// as heap the game grew while nothing else in the process allocates, whichever blocks serve it.
TEST(SoakRecord, TheHeapItRecordsLeavesOutItsOwnSamples) {
    SoakRecord record;
    for (int battle = 1; battle <= 300; ++battle) {
        FreeBlocksTheSizeOfAName();
        record.Add(SampleOfBattle(battle));
    }
    ASSERT_EQ(record.size(), 300u);
    EXPECT_GT(record.heldBytes(), 300u * 1024u);
    EXPECT_EQ(record.samples().back().pools.size(), 17u);
    // The heap's count includes the allocator's cache of freed small blocks, which shifts by a few
    // blocks as it settles: some hundred bytes. A record that leaves out only the heap's change as it
    // adds a sample misses the names the cache serves: 100 KB over these battles.
    const auto [least, most] = std::minmax_element(record.samples().begin() + 10, record.samples().end(),
                                                   [](const SoakSample& a, const SoakSample& b) { return a.heap < b.heap; });
    EXPECT_LT(most->heap - least->heap, 4096u) << "held " << record.heldBytes() << " bytes";
}

} // namespace

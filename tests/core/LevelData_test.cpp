/*
 * Exercises level data built by hand: picking a level by progress number, summing enemies per
 * wave, level and kind, and turning flat sheet rows into nested levels and waves. The totals are
 * computed from the turns held in WaveInfos. In the sheet test the rows must be in rawLevelData
 * before FillLevelsFromRaw runs, because the levels list is built from them.
 */
#include "core/LevelData.h"

#include <gtest/gtest.h>

namespace {

LevelInfo LevelWithId(int id) {
    LevelInfo level;
    level.LevelId = id;
    return level;
}

TEST(LevelData, CurrentLevelWrapsToTheFirstLevelPastTheEnd) {
    LevelData data;
    data.levels = {LevelWithId(1), LevelWithId(2), LevelWithId(3)};
    struct Case {
        int level;
        int expectedId;
    };
    // The argument is a zero-based index while these ids count from 1, so index 2 gives id 3. Past
    // the end the result is the first level, not the index modulo the size: index 4 gives id 1,
    // where a modulo would give id 2. A negative index also gives the first level.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 1}, Case{4, 1}, Case{1000, 1}, Case{-1, 1}}) {
        EXPECT_EQ(data.GetCurrentLevel(c.level).LevelId, c.expectedId) << "level " << c.level;
    }
}

TEST(LevelData, TotalsSumEveryTurnOfEveryWave) {
    LevelInfo level;
    // Wave 1 is left without turns, so the sum has to accept an empty wave: 5 + 3 + 0 + 2 = 10.
    level.WaveInfos.resize(3);
    level.WaveInfos[0].EnemyInfos = {{EnemyType::Zombie1, 5, {}}, {EnemyType::Zombie4, 3, {}}};
    level.WaveInfos[2].EnemyInfos = {{EnemyType::Zombie3, 2, {}}};
    EXPECT_EQ(level.GetTotalEnemyInLevel(), 10);
    EXPECT_EQ(level.WaveInfos[0].GetTotalEnemyInWave(), 8);
    EXPECT_EQ(level.WaveInfos[1].GetTotalEnemyInWave(), 0);
}

TEST(LevelData, PerKindTotalsAndTheMostAliveAtOnceFollowTheTurnsOfThatKind) {
    LevelInfo level;
    level.MaxEnemyInScreen = 4;
    level.WaveInfos.resize(2);
    // Zombie1: a turn below the limit and one above it; Zombie4: one small turn; no Zombie3.
    level.WaveInfos[0].EnemyInfos = {{EnemyType::Zombie1, 3, {}}, {EnemyType::Zombie4, 2, {}}};
    level.WaveInfos[1].EnemyInfos = {{EnemyType::Zombie1, 9, {}}};
    struct Case {
        EnemyType type;
        int total, alive;
    };
    // Zombie1 has turns of 3 and 9, so its total is 12, but the number alive at once is held to
    // the screen limit of 4. Zombie4's single turn of 2 stays below that limit, and a kind without
    // turns gives 0 for both.
    for (const Case c : {Case{EnemyType::Zombie1, 12, 4}, Case{EnemyType::Zombie4, 2, 2}, Case{EnemyType::Zombie3, 0, 0}}) {
        EXPECT_EQ(level.GetTotalEnemyOfType(c.type), c.total) << EnumName(c.type);
        EXPECT_EQ(level.GetMostAliveAtOnce(c.type), c.alive) << EnumName(c.type);
    }
}

RawLevel Row(int levelId, int waveId, int mapId, int maxOnScreen) {
    RawLevel row;
    row.LevelID = levelId;
    row.WaveId = waveId;
    row.MapID = mapId;
    row.MaxEnemyInScreen = maxOnScreen;
    return row;
}

TEST(LevelData, SheetRowsBecomeLevelsOrderedByLevelAndWaveWithOneTurnPerUsedGroup) {
    LevelData data;
    RawLevel level2wave2 = Row(2, 2, 3, 6);
    level2wave2.EnemyType1 = "Zombie3";
    level2wave2.EnemyCount1 = 2;
    RawLevel level1 = Row(1, 1, 1, 3);
    level1.EnemyType1 = "Zombie1";
    level1.EnemyCount1 = 4;
    level1.EnemyRunAnimIdex1 = {2, 4};
    level1.EnemyType3 = "Zombie2";  // group 2 unused: skipped
    level1.EnemyCount3 = 1;
    RawLevel level2wave1 = Row(2, 1, 3, 6);
    level2wave1.EnemyType1 = "Zombie4";
    level2wave1.EnemyCount1 = 1;
    // The rows go in out of order, so the order checked below has to come from FillLevelsFromRaw
    // and not from the input.
    data.rawLevelData.rawLevels = {level2wave2, level1, level2wave1};

    data.FillLevelsFromRaw();

    ASSERT_EQ(data.levels.size(), 2u);
    const LevelInfo& first = data.levels[0];
    EXPECT_EQ(first.LevelId, 1);
    EXPECT_EQ(first.MapId, 1);
    EXPECT_EQ(first.MaxEnemyInScreen, 3);
    ASSERT_EQ(first.WaveInfos.size(), 1u);
    ASSERT_EQ(first.WaveInfos[0].EnemyInfos.size(), 2u);
    EXPECT_EQ(first.WaveInfos[0].EnemyInfos[0].EnemyType, EnemyType::Zombie1);
    EXPECT_EQ(first.WaveInfos[0].EnemyInfos[0].EnemyRunAimIndexList, (std::vector<int>{2, 4}));
    EXPECT_EQ(first.WaveInfos[0].EnemyInfos[1].EnemyType, EnemyType::Zombie2);

    const LevelInfo& second = data.levels[1];
    EXPECT_EQ(second.MapId, 3);
    ASSERT_EQ(second.WaveInfos.size(), 2u);
    EXPECT_EQ(second.WaveInfos[0].EnemyInfos[0].EnemyType, EnemyType::Zombie4);
    EXPECT_EQ(second.WaveInfos[1].EnemyInfos[0].EnemyType, EnemyType::Zombie3);
    EXPECT_EQ(second.GetTotalEnemyInLevel(), 3);
}

} // namespace

#pragma once
// One row of the flat level sheet: one wave of one level with up to four turns (enemy groups).
// A group with an empty EnemyType is unused.
#include <array>
#include <string>
#include <vector>

struct RawLevel {
    static constexpr int kGroups = 4;

    int MapID = 0;
    int LevelID = 0;
    int MaxEnemyInScreen = 0;
    int WaveId = 0;
    std::string EnemyType1, EnemyType2, EnemyType3, EnemyType4;
    int EnemyCount1 = 0, EnemyCount2 = 0, EnemyCount3 = 0, EnemyCount4 = 0;
    std::vector<int> EnemyRunAnimIdex1, EnemyRunAnimIdex2, EnemyRunAnimIdex3, EnemyRunAnimIdex4;

    // Group g (0 .. 3) as (type name, count, running spawns), so code can loop over the groups.
    const std::string& GroupType(int g) const { return *std::array{&EnemyType1, &EnemyType2, &EnemyType3, &EnemyType4}[g]; }
    int GroupCount(int g) const { return std::array{EnemyCount1, EnemyCount2, EnemyCount3, EnemyCount4}[g]; }
    const std::vector<int>& GroupRunIndices(int g) const {
        return *std::array{&EnemyRunAnimIdex1, &EnemyRunAnimIdex2, &EnemyRunAnimIdex3, &EnemyRunAnimIdex4}[g];
    }
};

#pragma once
// One level: the map it is played on, how many zombies may be alive at once, and its waves.
#include <vector>

#include "core/WaveInfo.h"

class LevelInfo {
public:
    int LevelId = 0;           // not read
    int MapId = 0;             // a MapType value; indexes the map pool and RawMapInfoData directly
    int MaxEnemyInScreen = 0;  // the most zombies of a turn alive at once
    std::vector<WaveInfo> WaveInfos;

    // Sum of enemyCount over every turn of every wave: the deaths that win the level.
    int GetTotalEnemyInLevel() const;
    // Zombies of one kind over the whole level.
    int GetTotalEnemyOfType(::EnemyType type) const;
    // The most zombies of one kind a turn can have alive at once: a turn's first batch is at most
    // MaxEnemyInScreen of its zombies and each death brings at most one more.
    int GetMostAliveAtOnce(::EnemyType type) const;
};

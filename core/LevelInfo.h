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
};

#pragma once
// One wave of a level: its turns, played in order.
#include <vector>

#include "core/EnemyInfo.h"

class WaveInfo {
public:
    std::vector<EnemyInfo> EnemyInfos;

    // Sum of enemyCount over the wave's turns (0 for an empty wave).
    int GetTotalEnemyInWave() const;
};

/*
 * Counts a wave's enemies afresh on each call, caching nothing.
 */
#include "core/WaveInfo.h"

int WaveInfo::GetTotalEnemyInWave() const {
    int total = 0;
    for (const EnemyInfo& turn : EnemyInfos) total += turn.enemyCount;
    return total;
}

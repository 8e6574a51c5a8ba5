/*
 * Counts zombies by walking the waves afresh on each call, so a changed wave list shows at once.
 */
#include "core/LevelInfo.h"

#include <algorithm>

int LevelInfo::GetTotalEnemyInLevel() const {
    int total = 0;
    for (const WaveInfo& wave : WaveInfos) total += wave.GetTotalEnemyInWave();
    return total;
}

int LevelInfo::GetTotalEnemyOfType(::EnemyType type) const {
    int total = 0;
    for (const WaveInfo& wave : WaveInfos)
        for (const EnemyInfo& turn : wave.EnemyInfos)
            if (turn.EnemyType == type) total += turn.enemyCount;
    return total;
}

// With MaxEnemyInScreen 5, turns of 3 and 8 give 3 and 5, and the result is 5: turns are compared,
// not added.
int LevelInfo::GetMostAliveAtOnce(::EnemyType type) const {
    int most = 0;
    for (const WaveInfo& wave : WaveInfos)
        for (const EnemyInfo& turn : wave.EnemyInfos)
            if (turn.EnemyType == type) most = std::max(most, std::min(MaxEnemyInScreen, turn.enemyCount));
    return most;
}

#include "core/LevelInfo.h"

int LevelInfo::GetTotalEnemyInLevel() const {
    int total = 0;
    for (const WaveInfo& wave : WaveInfos) total += wave.GetTotalEnemyInWave();
    return total;
}

#pragma once
// The levels in play order. The game reads only `levels`; `rawLevelData` is the flat sheet they can
// be authored in, turned into `levels` by FillLevelsFromRaw.
#include <vector>

#include "core/LevelInfo.h"
#include "core/RawLevelData.h"

class LevelData {
public:
    std::vector<LevelInfo> levels;
    RawLevelData rawLevelData;

    // levels[level] while level is inside the list, else the first level: after the last level the
    // game plays the first again while the player's counter keeps growing. Negative numbers also
    // give the first level.
    const LevelInfo& GetCurrentLevel(int level) const;

    // Rebuilds `levels` from `rawLevelData`: rows grouped by LevelID (ascending), each row one wave
    // ordered by WaveId, each used group one turn in group order. MapID and MaxEnemyInScreen come
    // from the level's first row. Groups whose type is empty or not a zombie kind are skipped;
    // content validation rejects such sheets before they get here.
    void FillLevelsFromRaw();
};

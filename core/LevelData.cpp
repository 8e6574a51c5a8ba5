/*
 * Turns the flat level sheet into nested levels and hands out one level by number.
 * FillLevelsFromRaw groups and orders the rows, WaveFromRow builds a wave from each, and
 * TurnFromGroup reads one group of a row. GetCurrentLevel sees just the finished list, so a sheet
 * must be converted before its levels can be played.
 */
#include "core/LevelData.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace {
EnemyInfo TurnFromGroup(const RawLevel& row, int group) {
    EnemyInfo turn;
    // A type name that does not parse becomes None, which is the sign for WaveFromRow to drop the
    // turn.
    turn.EnemyType = ParseEnum<EnemyType>(row.GroupType(group)).value_or(EnemyType::None);
    turn.enemyCount = row.GroupCount(group);
    turn.EnemyRunAimIndexList = row.GroupRunIndices(group);
    return turn;
}

WaveInfo WaveFromRow(const RawLevel& row) {
    WaveInfo wave;
    for (int g = 0; g < RawLevel::kGroups; ++g) {
        EnemyInfo turn = TurnFromGroup(row, g);
        if (turn.EnemyType != EnemyType::None) wave.EnemyInfos.push_back(std::move(turn));
    }
    return wave;
}
} // namespace

const LevelInfo& LevelData::GetCurrentLevel(int level) const {
    static const LevelInfo empty{};
    assert(!levels.empty() && "no levels");
    if (levels.empty()) return empty;
    if (level >= 0 && level < static_cast<int>(levels.size())) return levels[level];
    return levels[0];
}

void LevelData::FillLevelsFromRaw() {
    // Rows by level, in sheet order within a level; a stable sort by WaveId then orders the waves.
    std::map<int, std::vector<const RawLevel*>> rowsByLevel;
    // These pointers lead into rawLevels, so that vector must not change until the loop below is
    // done.
    for (const RawLevel& row : rawLevelData.rawLevels) rowsByLevel[row.LevelID].push_back(&row);

    levels.clear();
    for (auto& [levelId, rows] : rowsByLevel) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const RawLevel* a, const RawLevel* b) { return a->WaveId < b->WaveId; });
        LevelInfo level;
        level.LevelId = levelId;
        // The sort has run, so the front row is the one with the lowest WaveId, which need not be
        // the level's first row in the sheet.
        level.MapId = rows.front()->MapID;
        level.MaxEnemyInScreen = rows.front()->MaxEnemyInScreen;
        for (const RawLevel* row : rows) level.WaveInfos.push_back(WaveFromRow(*row));
        levels.push_back(std::move(level));
    }
}

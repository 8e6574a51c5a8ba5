/*
 * Looks up a zombie kind's stats row by its enumeration value.
 */
#include "core/RawEnemyData.h"

#include <algorithm>
#include <cassert>

const RawEnemy& RawEnemyData::GetEnemyData(EnemyType type) const {
    static const RawEnemy empty{};
    assert(!rawEnemys.empty() && "zombie table is empty");
    assert(type != EnemyType::None && "EnemyType::None has no stats row");
    if (rawEnemys.empty()) return empty;
    // In a table of 5 rows, value 2 reads row 1 and value 9 row 4.
    const int index = std::clamp(EnumValue(type) - 1, 0, static_cast<int>(rawEnemys.size()) - 1);
    return rawEnemys[index];
}

#pragma once
// The zombie table: one row per EnemyType member other than None, in enumeration order, so the
// row of kind k is k - 1 (content validation guarantees this).
#include <vector>

#include "core/Enums.h"
#include "core/RawEnemy.h"

class RawEnemyData {
public:
    std::vector<RawEnemy> rawEnemys;

    // Row type - 1. None has no row: it reads the first row; a kind past the table reads the last.
    const RawEnemy& GetEnemyData(EnemyType type) const;
};

#pragma once
// One turn of a wave: enemyCount zombies of one kind.
#include <vector>

#include "core/Enums.h"

struct EnemyInfo {
    ::EnemyType EnemyType = ::EnemyType::None;
    int enemyCount = 0;
    // Spawn numbers within the turn (counted from 1, refills included) of the zombies that start
    // running instead of walking; empty means every zombie walks.
    std::vector<int> EnemyRunAimIndexList;
};

#pragma once
// One row of the zombie table.
#include <string>

struct RawEnemy {
    int ID = 0;          // not read
    std::string Type;    // member name of EnemyType, not read by the game (validation checks the order by it)
    int HP = 0;          // starting health
    int Damage = 0;      // damage of one attack on the officer
    float Speed = 0.0f;  // walking speed; truncated to whole units, then divided by GameConfig::enemySpeedX
};

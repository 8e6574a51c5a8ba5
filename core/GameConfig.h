#pragma once
// Global tuning values of the battle (content/GameConfig.json). The defaults only keep a
// default-constructed object harmless (no division by zero); the values come from content.
#include "core/Enums.h"

class GameConfig {
public:
    float dataWeaponX = 1.0f;         // multiplier applied to every weapon's Damage
    float enemySpeedX = 1.0f;         // divisor applied to RawEnemy::Speed; positive in valid content
    float distanceEnemyAtk = 0.0f;    // attack distance in units; Zombie4 uses this minus 1.5
    int enemyForwardNum = 0;          // zombies allowed in the attack zone in front of the officer
    int PercentExplosiveDamage = 0;   // blast damage, percent of the victim's table HP
    WeaponType gunStart = WeaponType::None;  // not read by the game
    bool IsFakeAds = true;                   // not read by the game
};

/*
 * Passes a hit to the zombie in enemyBase, or drops it when none is set.
 */
#include "enemies/EnemyTakeDamage.h"

#include "enemies/EnemyBase.h"

void EnemyTakeDamage::TakeDamage(int damage) {
    if (enemyBase) enemyBase->TakeDamage(damage);
}

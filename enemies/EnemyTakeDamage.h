#pragma once
// A damage receiver on one of a zombie's body colliders: forwards shots unchanged to its zombie,
// wherever on the body they land. Kicks go through the zombie's MoveKIck instead.
#include "enemies/IHealth.h"
#include "engine/scene/Component.h"

class EnemyBase;

class EnemyTakeDamage : public engine::Component, public IHealth {
public:
    void TakeDamage(int damage) override;
    void TakeDamageKick(int damage) override {}

    EnemyBase* enemyBase = nullptr;
};

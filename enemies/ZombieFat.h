#pragma once
// The fat zombie does not bite: in range it stops, and 1.5 s later it explodes, hurting the officer
// within its attack distance and every other zombie its blast sensor reaches. Killed before it lit
// its fuse, it explodes at its death; a fuse put out (kick, leaving range, death) is never lit
// again in that life.
#include "enemies/Zombie1.h"

class Sensor;

class ZombieFat : public Zombie1 {
public:
    void SetInfo(const RawEnemy& _data, EnemyType type) override;
    void OnDie() override;
    void StopAttackCoroutine() override;
    void SetAttackCoroutine() override;

    void Explosive();
    void SensorDie();

    static constexpr float kFuseTime = 1.5f;

    Sensor* sensor = nullptr;
    bool IsAtk = false;
    engine::RoutineHandle crtExplosive;

protected:
    engine::Routine IeSetDie() override;
    engine::Routine IeExplosive();
};

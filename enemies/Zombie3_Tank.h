#pragma once
// The tank: a Zombie1 whose body lies 4.5 s instead of 3 s. Its armour is a matter of the template
// (colliders on Enemy3NoDamage take no damage and make it shield itself).
#include "enemies/Zombie1.h"

class Zombie3_Tank : public Zombie1 {
public:
    void OnDie() override;
    float DeathLieTime() const override { return kTankLieTime; }
    static constexpr float kTankLieTime = 4.5f;

protected:
    engine::Routine IeSetDie() override;
};

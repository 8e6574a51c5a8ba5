#pragma once
// The officer's gun: counts its magazine, makes one shot (hit test through the laser line's sensor,
// damage, hit and muzzle effects, sound) and announces an empty magazine half a second after the
// last round.
#include "engine/routine/Routine.h"
#include "player/WeaponBase.h"

class EnemyBase;

class Weapon : public WeaponBase {
public:
    static constexpr float kAmmunitionOutDelay = 0.5f;
    static constexpr float kBloodScale = 2.5f;

    FireType GetFireType() override;
    int GetAmmunitionCurrent() override { return ammunitionCurrent; }
    int GetAmmunitionTotal() override { return data.AmmunitionCount; }
    float GetRateOfFire() override { return data.FireRate; }
    void SetInfo(const RawWeapon& data) override;
    void Fire() override;
    void Reload() override { ammunitionCurrent = data.AmmunitionCount; }

    // Remington870 flashes like a shotgun, every other gun with sparks.
    EffectType GetFireEffect() const;
    // Green blood for Zombie4, red for the others, none without an enemy.
    static EffectType GetBloodEffect(const EnemyBase* enemy);
    void SetFxFire();
    engine::Routine IeRaiseAmmunitionOutEvent();

    int ammunitionCurrent = 0;

private:
    bool ApplyHit(); // true when the line struck a zombie, in its flesh or its armour
};

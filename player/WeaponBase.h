#pragma once
// A gun on one of the officer's models: its stats row, its laser line and its kind. Weapon gives
// the behaviour; the firing rhythm belongs to the officer.
#include "core/Enums.h"
#include "core/RawWeapon.h"
#include "engine/scene/Component.h"

class LineRenderGun;

class WeaponBase : public engine::Component {
public:
    // Uniform in [VibrationMin, VibrationMax], both ends included.
    virtual float GetVibration();
    virtual FireType GetFireType() = 0;
    virtual int GetAmmunitionCurrent() = 0;
    virtual int GetAmmunitionTotal() = 0;
    virtual float GetRateOfFire() = 0;
    virtual void SetInfo(const RawWeapon& data) = 0;
    virtual void Fire() = 0;
    virtual void Reload() = 0;

    RawWeapon data;
    LineRenderGun* lineGun = nullptr;
    WeaponType weaponType = WeaponType::None;
};

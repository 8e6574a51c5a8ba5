#pragma once
// The officer should switch to weaponType.
#include "core/Enums.h"
#include "core/GameEvent.h"

class SwapGunEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    explicit SwapGunEvent(WeaponType aWeaponType = WeaponType::None) : weaponType(aWeaponType) {}

    WeaponType weaponType;
};

#pragma once
// A gun was chosen for an equipment slot in the shop.
#include "core/Enums.h"
#include "core/GameEvent.h"

class OnEquipWeaponEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    OnEquipWeaponEvent(WeaponType aWeapon = WeaponType::None,
                       WeaponCategoryType aCategoryType = WeaponCategoryType::None)
        : Weapon(aWeapon), categoryType(aCategoryType) {}

    WeaponType Weapon;
    WeaponCategoryType categoryType;
};

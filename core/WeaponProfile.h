#pragma once
// The equipped guns: weaponEquips[0] is slot 1 (a Pisol-category gun), weaponEquips[1] slot 2 (any
// other category); values are WeaponType values, 0 an empty slot. Stored under "w_e" as a list.
//
// Load always leaves at least the two slots: missing entries take the slot defaults (M1911, empty)
// and a value that is no WeaponType is replaced by its slot's default, with an error naming it, so
// the guns read from the store can index the weapon tables safely. Slot 1 never reads as empty: the
// officer would have no gun and lose every battle. A stored list that needed any of these repairs
// is kept in the store until the player equips a gun (Save leaves it alone while nothing changed).
#include <cstdint>
#include <vector>

#include "core/Enums.h"
#include "core/IProfile.h"

class WeaponProfile : public IProfile {
public:
    WeaponProfile();

    std::vector<std::int32_t> weaponEquips;

    void Save() override;  // writes "w_e" when the list has entries (and changed, if the stored one was unusable)
    void Load() override;

    // Replace slot 1 or slot 2 and save the list at once.
    void SetEquipSlot1(WeaponType weapon);
    void SetEquipSlot2(WeaponType weapon);
    void AddWeaponEquip(WeaponType weapon);

    // The list of a first launch: M1911 in slot 1, slot 2 empty.
    static std::vector<std::int32_t> DefaultEquips();

private:
    void SetSlot(size_t index, WeaponType weapon);
    bool Repair(); // true when an entry had to be replaced or added

    bool keepStored_ = false;                   // the stored list was unusable as it stands
    std::vector<std::int32_t> loadedEquips_;    // what Load made of it
};

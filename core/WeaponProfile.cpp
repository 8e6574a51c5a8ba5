/*
 * Holds the equipped guns as enum numbers and keeps them in the preference store. Load reads,
 * repairs and remembers the list; Save leaves a repaired or unusable stored value alone until the
 * list differs from the remembered one. The slot setters clear that hold and save at once.
 */
#include "core/WeaponProfile.h"

#include <string>

#include "core/PlayerPrefParameter.h"
#include "core/PreferenceListExtension.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

WeaponProfile::WeaponProfile() { weaponEquips.reserve(2); }

std::vector<std::int32_t> WeaponProfile::DefaultEquips() {
    return {EnumValue(WeaponType::M1911), EnumValue(WeaponType::None)};
}

void WeaponProfile::Save() {
    if (weaponEquips.empty()) return;
    if (keepStored_ && weaponEquips == loadedEquips_) return;
    keepStored_ = false;
    PreferenceListExtension::SetListInt(PlayerPrefParameter::WEAPON_EQUIP, weaponEquips);
}

void WeaponProfile::Load() {
    bool unusable = false;
    weaponEquips =
        PreferenceListExtension::GetListIntOrJson(PlayerPrefParameter::WEAPON_EQUIP, DefaultEquips(), &unusable);
    const bool stored = engine::Preferences::HasKey(PlayerPrefParameter::WEAPON_EQUIP);
    // Repair stands left of && so that it runs even with no stored key; in that case there is
    // nothing to preserve.
    keepStored_ = (Repair() && stored) || unusable;
    loadedEquips_ = weaponEquips;
    for (std::int32_t weapon : weaponEquips)
        engine::Log::Info("Weapon:" + std::string(EnumName(static_cast<WeaponType>(weapon))));
}

bool WeaponProfile::Repair() {
    const std::vector<std::int32_t> defaults = DefaultEquips();
    bool repaired = weaponEquips.size() < defaults.size();
    for (size_t i = 0; i < weaponEquips.size(); ++i) {
        const bool gun = EnumFromValue<WeaponType>(weaponEquips[i]).has_value();
        // None is a valid weapon value but is accepted only after the first slot: None in slot 0
        // becomes M1911, in slot 1 it stays.
        if (gun && (i != 0 || weaponEquips[i] != EnumValue(WeaponType::None))) continue;
        repaired = true;
        const std::int32_t replacement = i < defaults.size() ? defaults[i] : EnumValue(WeaponType::None);
        engine::Log::Error("Preference \"" + std::string(PlayerPrefParameter::WEAPON_EQUIP) + "\": entry " +
                           std::to_string(i) + " holds " + std::to_string(weaponEquips[i]) +
                           (gun ? ", an empty first slot" : ", which is no weapon") + "; using " +
                           std::string(EnumName(static_cast<WeaponType>(replacement))));
        weaponEquips[i] = replacement;
    }
    // A list with only one gun gets None as its second entry; longer lists keep their extra
    // entries.
    for (size_t i = weaponEquips.size(); i < defaults.size(); ++i) weaponEquips.push_back(defaults[i]);
    return repaired;
}

void WeaponProfile::SetSlot(size_t index, WeaponType weapon) {
    if (weaponEquips.size() <= index) Repair(); // a profile that was never loaded still has both slots
    weaponEquips[index] = EnumValue(weapon);
    keepStored_ = false; // the player's own choice replaces whatever was stored
    Save();
}

void WeaponProfile::SetEquipSlot1(WeaponType weapon) { SetSlot(0, weapon); }
void WeaponProfile::SetEquipSlot2(WeaponType weapon) { SetSlot(1, weapon); }
// Changes the list in memory only; a later Save has to store it.
void WeaponProfile::AddWeaponEquip(WeaponType weapon) { weaponEquips.push_back(EnumValue(weapon)); }

#pragma once
// The weapon table: one row per WeaponType member other than None, in enumeration order, so the
// row of kind k is k - 1 (content validation guarantees this).
#include <vector>

#include "core/Enums.h"
#include "core/RawWeapon.h"

class RawWeaponData {
public:
    std::vector<RawWeapon> rawWeapons;

    // Row max(weapon, 1) - 1: None reads M1911's row. A kind past the table reads the last row.
    const RawWeapon& GetWeaponData(WeaponType weapon) const;

    // CameraShake of row 0 for None, else of row weapon - 1 clamped to the last row.
    float GetCameraShakeByWeapon(WeaponType weapon) const;
};

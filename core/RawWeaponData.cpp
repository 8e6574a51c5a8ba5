#include "core/RawWeaponData.h"

#include <algorithm>
#include <cassert>

namespace {
// Valid content has a row per kind; an empty table is a programming error, answered with a
// neutral row rather than a read past the end.
const RawWeapon& RowOrEmpty(const std::vector<RawWeapon>& rows, int index) {
    static const RawWeapon empty{};
    assert(!rows.empty() && "weapon table is empty");
    if (rows.empty()) return empty;
    return rows[std::clamp(index, 0, static_cast<int>(rows.size()) - 1)];
}
} // namespace

const RawWeapon& RawWeaponData::GetWeaponData(WeaponType weapon) const {
    return RowOrEmpty(rawWeapons, std::max(EnumValue(weapon), 1) - 1);
}

float RawWeaponData::GetCameraShakeByWeapon(WeaponType weapon) const {
    const int index = weapon == WeaponType::None ? 0 : EnumValue(weapon) - 1;
    return RowOrEmpty(rawWeapons, index).CameraShake;
}

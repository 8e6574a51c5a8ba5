/*
 * Checks the two weapon table lookups, which read row kind minus one and stay within the rows
 * present. ThreeRows supplies a table shorter than the list of weapons, so kinds beyond the third
 * test the upper limit.
 */
#include "core/RawWeaponData.h"

#include <gtest/gtest.h>

namespace {

// Three rows whose fields tell them apart: row i has Damage 10 * (i + 1) and CameraShake i + 0.5.
RawWeaponData ThreeRows() {
    RawWeaponData data;
    for (int i = 0; i < 3; ++i) {
        RawWeapon row;
        row.WeaponID = i + 1;
        row.Damage = 10 * (i + 1);
        row.CameraShake = static_cast<float>(i) + 0.5f;
        data.rawWeapons.push_back(row);
    }
    return data;
}

TEST(RawWeaponData, WeaponDataReadsRowKindMinusOneAndNoneReadsTheFirstRow) {
    const RawWeaponData data = ThreeRows();
    struct Case {
        WeaponType weapon;
        int expectedRow;
    };
    // Baretta9 is kind 2 and reads row 1. None would give row -1 and is raised to 0, while AA12
    // lies past the table and reads the last row, 2.
    for (const Case c : {Case{WeaponType::None, 0}, Case{WeaponType::M1911, 0}, Case{WeaponType::Baretta9, 1},
                         Case{WeaponType::Magnum357, 2}, Case{WeaponType::AA12, 2}}) {
        // Comparing addresses shows that the lookup returns a reference into the table and not a
        // copy, so the result is valid only while the table is.
        EXPECT_EQ(&data.GetWeaponData(c.weapon), &data.rawWeapons[c.expectedRow]) << EnumName(c.weapon);
    }
}

TEST(RawWeaponData, CameraShakeReadsRowZeroForNoneAndClampsToTheLastRow) {
    const RawWeaponData data = ThreeRows();
    EXPECT_FLOAT_EQ(data.GetCameraShakeByWeapon(WeaponType::None), 0.5f);
    EXPECT_FLOAT_EQ(data.GetCameraShakeByWeapon(WeaponType::M1911), 0.5f);
    EXPECT_FLOAT_EQ(data.GetCameraShakeByWeapon(WeaponType::Magnum357), 2.5f);
    EXPECT_FLOAT_EQ(data.GetCameraShakeByWeapon(WeaponType::Ak47), 2.5f);  // beyond the table
}

} // namespace

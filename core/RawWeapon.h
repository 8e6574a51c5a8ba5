#pragma once
// One row of the weapon table. Kind names are kept as text, as authored; weapons parse them when
// they take their data (content validation guarantees they parse).
#include <string>

struct RawWeapon {
    int WeaponID = 0;           // row identifier, not read
    std::string WeaponType;     // member name of WeaponType, e.g. "Ak47"
    int Price = 0;              // not read: the shop shows no prices
    std::string FireType;       // "Tap" or "Hold"
    float FireRate = 0.0f;      // seconds between shots
    int Damage = 0;             // damage of one hit, before GameConfig::dataWeaponX
    int DamageHeadShot = 0;     // not read
    int AmmunitionCount = 0;    // shots per magazine
    float VibrationMin = 0.0f;  // range of the upward kick of the aim point, drawn once per touch
    float VibrationMax = 0.0f;
    float CameraShake = 0.0f;   // camera shake strength per shot
};

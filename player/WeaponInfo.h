#pragma once
// A gun and whether it is available; a plain record that no flow of the game reads or writes.
#include "core/Enums.h"

struct WeaponInfo {
    WeaponType weaponType = WeaponType::None;
    bool weaponState = false;
};

#pragma once
// The arsenal's categories and the guns shown under each, in display order
// (content/WeaponArsenalData.json). Categories without a list show no guns.
#include <map>
#include <vector>

#include "core/Enums.h"

class WeaponArsenalData {
public:
    std::map<WeaponCategoryType, std::vector<WeaponType>> WeaponArsenalDict;

    // The guns of a category, or an empty list for a category the table does not hold (the
    // arsenal's fifth "Soon" tab asks for one).
    const std::vector<WeaponType>& WeaponsOf(WeaponCategoryType category) const;
    // The category a gun is listed under, or None.
    WeaponCategoryType CategoryOf(WeaponType weapon) const;
};

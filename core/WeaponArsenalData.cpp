/*
 * Answers category-to-guns and gun-to-category questions from one map; the reverse lookup scans
 * the lists.
 */
#include "core/WeaponArsenalData.h"

#include <algorithm>

const std::vector<WeaponType>& WeaponArsenalData::WeaponsOf(WeaponCategoryType category) const {
    static const std::vector<WeaponType> none;
    const auto it = WeaponArsenalDict.find(category);
    return it == WeaponArsenalDict.end() ? none : it->second;
}

WeaponCategoryType WeaponArsenalData::CategoryOf(WeaponType weapon) const {
    // The map is walked in category order, so a gun listed twice reports the lower category.
    for (const auto& [category, weapons] : WeaponArsenalDict) {
        if (std::find(weapons.begin(), weapons.end(), weapon) != weapons.end()) return category;
    }
    return WeaponCategoryType::None;
}

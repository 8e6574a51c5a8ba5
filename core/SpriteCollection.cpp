/*
 * Indexes the gun pictures by weapon value; unlisted kinds share one static empty string.
 */
#include "core/SpriteCollection.h"

const std::string& SpriteCollection::GunPicture(WeaponType weapon) const {
    static const std::string none;
    const auto index = static_cast<std::size_t>(EnumValue(weapon));
    return index < gunList.size() ? gunList[index] : none;
}

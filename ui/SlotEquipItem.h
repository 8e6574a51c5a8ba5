#pragma once
// One of the arsenal's two equipped-gun widgets (slot 1: pistols; slot 2: every other category).
// A tap on a filled widget raises OnEquipWeaponEvent for its gun again, so the preview shows it.
#include "core/Enums.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

class SlotEquipItem : public engine::Component {
public:
    engine::Image* gunImg = nullptr;
    engine::Image* arrowImg = nullptr;
    WeaponType weaponType = WeaponType::None;
    WeaponCategoryType weaponCategoryType = WeaponCategoryType::None;  // set by the builder, never at run time

    void SetInfo(WeaponType weapon);
    void OnEquip();
};

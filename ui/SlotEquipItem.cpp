/*
 * Shows one equipped gun and, on a tap, raises the equip event for the weapon that the last
 * SetInfo stored.
 */
#include "ui/SlotEquipItem.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/events/OnEquipWeaponEvent.h"
#include "engine/ui/Image.h"
#include "ui/PanelCalls.h"

void SlotEquipItem::SetInfo(WeaponType weapon) {
    // Off first, because a widget without a gun image returns below and must not keep an old
    // arrow.
    if (arrowImg) arrowImg->SetEnabled(false);
    weaponType = weapon;
    if (!gunImg) return;
    const bool filled = weapon != WeaponType::None;
    gunImg->SetEnabled(filled);
    if (arrowImg) arrowImg->SetEnabled(filled);
    if (filled && GameManager::Instance()) gunImg->SetSprite(GameManager::Instance()->spriteCollection.GunPicture(weapon));
}

void SlotEquipItem::OnEquip() {
    if (weaponType == WeaponType::None) return;
    Corvane::Core::Runtime::EventManager::EventManager::Instance().Raise(OnEquipWeaponEvent(weaponType, weaponCategoryType));
    PanelCalls::PlayClick();
}

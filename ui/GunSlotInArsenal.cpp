/*
 * Fills one weapon cell or empties it, and turns a tap into an equip event that the listening
 * cells handle, the tapped one included. SetInfo and SetOff move the cell between two states told
 * apart by weaponType. The selected mark comes from the profile when a cell is filled and from the
 * event when a gun is equipped. The profile itself is written in the event callback, not in the
 * tap.
 */
#include "ui/GunSlotInArsenal.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/events/OnEquipWeaponEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BottomBar.h"
#include "ui/PanelCalls.h"
#include "ui/UIMainManager.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

namespace {
void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
} // namespace

void GunSlotInArsenal::OnEnable() {
    EventManager::Instance().AddListener(EventDelegate<OnEquipWeaponEvent>::Of<&GunSlotInArsenal::OnEquipWeaponEventCallback>(this));
}

void GunSlotInArsenal::OnDisable() {
    EventManager::Instance().RemoveListener(EventDelegate<OnEquipWeaponEvent>::Of<&GunSlotInArsenal::OnEquipWeaponEventCallback>(this));
}

void GunSlotInArsenal::SetInfo(WeaponType weapon, WeaponCategoryType category) {
    SetShown(nativeAds, false);
    // Clears a mark left from an earlier gun, because the loop below only sets the mark; with no
    // profile the cell stays unmarked.
    SetBackground(false);
    // SetOff disables the picture, so a cell that is filled again has to enable it.
    if (gunImage) gunImage->SetEnabled(true);
    weaponType = weapon;
    weaponCategoryType = category;
    if (gunNameTxt) gunNameTxt->SetText(std::string(EnumName(weapon)));
    if (gunImage && GameManager::Instance()) gunImage->SetSprite(GameManager::Instance()->spriteCollection.GunPicture(weapon));
    SetShown(wahtTxt, false);
    SetShown(dollarBar, false);
    SetShown(infoBtn, false);
    if (const PlayerProfile* profile = PanelCalls::Profile()) {
        for (std::int32_t equipped : profile->WeaponProfile.weaponEquips)
            if (equipped == EnumValue(weapon)) SetBackground(true);
    }
}

void GunSlotInArsenal::SetOff() {
    // OnClick tests for None, so without this reset an emptied cell would still raise the event
    // for its old gun.
    weaponType = WeaponType::None;
    weaponCategoryType = WeaponCategoryType::None;
    SetShown(priceTxt, false);
    if (gunImage) gunImage->SetEnabled(false);
    if (wahtTxt) wahtTxt->SetText("");
    SetShown(wahtTxt, true);
    SetShown(dollarBar, false);
    if (gunNameTxt) gunNameTxt->SetText("");
    SetShown(infoBtn, false);
    SetBackground(false);
    SetShown(nativeAds, true);
}

void GunSlotInArsenal::OnClick() {
    if (weaponType == WeaponType::None) return;
    SetBackground(true);
    EventManager::Instance().Raise(OnEquipWeaponEvent(weaponType, weaponCategoryType));
    PanelCalls::MarkTutorialStep(TutorialStepType::ClickUziWeapon);
    PanelCalls::PlayClick();
}

void GunSlotInArsenal::OnEquipWeaponEventCallback(const OnEquipWeaponEvent& e) {
    // Assigning the result even when it is false takes the mark off the cell that was selected
    // before.
    SetBackground(weaponType == e.Weapon);
    if (PlayerProfile* profile = PanelCalls::Profile()) {
        // Pisol goes to slot 1 and every other category to slot 2. Each listening cell runs this
        // with the same event, so the repeated writes carry the same gun to the same slot.
        if (e.categoryType == WeaponCategoryType::Pisol) {
            profile->WeaponProfile.SetEquipSlot1(e.Weapon);
        } else {
            profile->WeaponProfile.SetEquipSlot2(e.Weapon);
        }
    }
    if (UIMainManager* root = UIMainManager::Instance(); root && root->bottomBar) {
        root->bottomBar->AddWeaponEquip();
        root->bottomBar->OnSwap();
    }
}

void GunSlotInArsenal::SetBackground(bool selected) {
    if (gunBg && GameManager::Instance()) gunBg->SetSprite(GameManager::Instance()->spriteCollection.GunItemPicture(selected));
}

#pragma once
// The arsenal: category tabs, a grid of gun cells and the two equipped-gun widgets. Tapping a gun
// equips it free of charge in slot 1 (pistols) or slot 2 (every other category). Opened from the
// menu bar it has no Battle button; opened through the game-mode selection its Battle button sets
// up the battle. Reopening it opens the category of the gun equipped last.
//
// The fifth tab ("Soon") has no category in the arsenal table: tapping it shows empty cells.
#include <vector>

#include "core/Enums.h"
#include "ui/BaseUI.h"

namespace engine {
class GameObject;
class Text;
}
class GunCategorySelectEvent;
class GunSlotInArsenal;
class GunTapItem;
class OnEquipWeaponEvent;
class SlotEquipItem;

class ShopArsenalPanel : public BaseUI {
public:
    static constexpr int kTabCount = 5;

    engine::Text* moneyTxt = nullptr;
    std::vector<GunSlotInArsenal*> gunSlots;
    std::vector<GunTapItem*> gunTapItems;     // exactly five
    std::vector<SlotEquipItem*> equipItems;   // 0: slot 1, 1: slot 2
    WeaponCategoryType categoryWeapon = WeaponCategoryType::Pisol;
    engine::GameObject* nextBtnGo = nullptr;
    engine::GameObject* backBtnGo = nullptr;

    void SetInfo(UIViewPrevious from);
    void OnBattle();
    void OnBack();

    void OnInAnimationStart() override;
    void OnOutAnimationFinish() override;

    void SelectGunCallback(const GunCategorySelectEvent& e);
    void OnEquipWeaponEventCallback(const OnEquipWeaponEvent& e);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

#pragma once
// One gun cell of the arsenal grid. A filled cell shows the gun's name and picture and, on a tap,
// raises OnEquipWeaponEvent for it; an empty cell shows the native-ad holder and ignores taps.
// While enabled every cell listens to OnEquipWeaponEvent: it marks itself selected when the gun is
// its own, writes the gun into its profile slot, and asks the menu bar to rebuild its gun list and
// swap (the bar's lock lets at most one swap through every 2.2 s).
#include "core/Enums.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}
class OnEquipWeaponEvent;

class GunSlotInArsenal : public engine::Component {
public:
    engine::GameObject* dollarBar = nullptr;
    engine::GameObject* infoBtn = nullptr;
    engine::Text* gunNameTxt = nullptr;
    engine::Text* priceTxt = nullptr;
    engine::Text* wahtTxt = nullptr;
    engine::Image* gunBg = nullptr;
    engine::Image* gunImage = nullptr;
    WeaponType weaponType = WeaponType::None;
    WeaponCategoryType weaponCategoryType = WeaponCategoryType::None;
    engine::GameObject* nativeAds = nullptr;

    void SetInfo(WeaponType weapon, WeaponCategoryType category);
    void SetOff();
    void OnClick();

    void OnEquipWeaponEventCallback(const OnEquipWeaponEvent& e);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetBackground(bool selected);
};

/*
 * Fills the arsenal and keeps its tabs, cells and equipped-gun widgets in step through two events.
 * SetInfo does not fill the grid itself: it raises GunCategorySelectEvent, whose handler
 * SelectGunCallback marks the tab and fills the cells. An equip event updates the matching widget
 * and stores the category that the next SetInfo asks for. The shop preview follows the animations:
 * on as the panel starts in, off once it is fully out.
 */
#include "ui/ShopArsenalPanel.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SceneViewManager.h"
#include "core/events/EndOpenShopEvent.h"
#include "core/events/GunCategorySelectEvent.h"
#include "core/events/OnEquipWeaponEvent.h"
#include "core/events/StartOpenShopEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/BottomBar.h"
#include "ui/GunSlotInArsenal.h"
#include "ui/GunTapItem.h"
#include "ui/PanelCalls.h"
#include "ui/SlotEquipItem.h"
#include "ui/UIMainManager.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

namespace {
// Without a view manager this counts as outside battle, so the Back button shows and OnBack closes
// the panel.
bool InBattleView() {
    const SceneViewManager* views = SceneViewManager::Instance();
    return views && views->sceneView == SceneViewType::GamePlay;
}
} // namespace

void ShopArsenalPanel::OnEnable() {
    EventManager::Instance().AddListener(
        EventDelegate<GunCategorySelectEvent>::Of<&ShopArsenalPanel::SelectGunCallback>(this));
    EventManager::Instance().AddListener(EventDelegate<OnEquipWeaponEvent>::Of<&ShopArsenalPanel::OnEquipWeaponEventCallback>(this));
}

void ShopArsenalPanel::OnDisable() {
    EventManager::Instance().RemoveListener(
        EventDelegate<GunCategorySelectEvent>::Of<&ShopArsenalPanel::SelectGunCallback>(this));
    EventManager::Instance().RemoveListener(
        EventDelegate<OnEquipWeaponEvent>::Of<&ShopArsenalPanel::OnEquipWeaponEventCallback>(this));
}

void ShopArsenalPanel::SetInfo(UIViewPrevious from) {
    if (nextBtnGo) nextBtnGo->SetActive(from != UIViewPrevious::Main);
    if (const PlayerProfile* profile = PanelCalls::Profile()) {
        const auto& equips = profile->WeaponProfile.weaponEquips;
        // Stops at the shorter list, so an equip without a widget, or a widget without an equip,
        // is passed over.
        for (size_t i = 0; i < equips.size() && i < equipItems.size(); ++i)
            if (equipItems[i]) equipItems[i]->SetInfo(static_cast<WeaponType>(equips[i]));
    }
    // Tab i gets category value i + 1: the first tab gets 1 and the fifth gets 5. Value 0 goes to
    // no tab.
    for (size_t i = 0; i < gunTapItems.size(); ++i)
        if (gunTapItems[i]) gunTapItems[i]->SetInfo(static_cast<WeaponCategoryType>(i + 1));
    // Has to follow the loop, so that it replaces whatever title SetInfo gave the last tab.
    if (!gunTapItems.empty() && gunTapItems.back() && gunTapItems.back()->gunTitle)
        gunTapItems.back()->gunTitle->SetText("Soon");
    EventManager::Instance().Raise(GunCategorySelectEvent(categoryWeapon));
    Show();
}

void ShopArsenalPanel::OnInAnimationStart() {
    EventManager::Instance().Raise(StartOpenShopEvent());
    // Uses the same test as OnBack, which does not close the panel in battle.
    if (backBtnGo) backBtnGo->SetActive(!InBattleView());
    PanelCalls::ShowShopPreview(true);
    const PlayerProfile* profile = PanelCalls::Profile();
    if (moneyTxt && profile) moneyTxt->SetText(std::to_string(profile->Money));
}

void ShopArsenalPanel::OnOutAnimationFinish() {
    EventManager::Instance().Raise(EndOpenShopEvent());
    PanelCalls::ShowShopPreview(false);
}

void ShopArsenalPanel::SelectGunCallback(const GunCategorySelectEvent& e) {
    // All tabs are cleared before one is selected, so a category that matches no tab leaves none
    // marked.
    for (GunTapItem* tab : gunTapItems)
        if (tab) tab->SetNormal();
    for (GunTapItem* tab : gunTapItems) {
        if (tab && tab->type == e.category) {
            tab->SetSelect();
            break;
        }
    }
    // Stands in for the gun list when there is no game manager; every cell is then switched off.
    static const std::vector<WeaponType> kNone;
    const GameManager* manager = GameManager::Instance();
    const std::vector<WeaponType>& guns = manager ? manager->weaponArsenalData.WeaponsOf(e.category) : kNone;
    for (size_t i = 0; i < gunSlots.size(); ++i) {
        if (!gunSlots[i]) continue;
        // With 3 guns and 8 cells, cells 0 to 2 are filled and 3 to 7 are switched off, which
        // clears guns left from a longer category. Guns beyond the last cell are not shown.
        if (i < guns.size()) {
            gunSlots[i]->SetInfo(guns[i], e.category);
        } else {
            gunSlots[i]->SetOff();
        }
    }
}

void ShopArsenalPanel::OnEquipWeaponEventCallback(const OnEquipWeaponEvent& e) {
    // Every category other than Pisol, None included, goes to index 1.
    const size_t slot = e.categoryType == WeaponCategoryType::Pisol ? 0 : 1;
    if (slot < equipItems.size() && equipItems[slot]) equipItems[slot]->SetInfo(e.Weapon);
    categoryWeapon = e.categoryType;
}

void ShopArsenalPanel::OnBattle() {
    // Completing this step makes TutorialPanel wait kJoystickStepDelay before it shows the
    // joystick step.
    PanelCalls::MarkTutorialStep(TutorialStepType::NextStartBattle);
    PanelCalls::SetUpBattle();
    if (UIMainManager* root = UIMainManager::Instance(); root && root->bottomBar) root->bottomBar->Hide();
    Hide();
    PanelCalls::PlayClick();
    PanelCalls::ShowInterstitial({}, "Next_SelectGun");
}

void ShopArsenalPanel::OnBack() {
    // Raised in battle too, where the panel then stays open.
    PanelCalls::RaiseShopPreviewWeapon();
    if (!InBattleView()) Hide();
    PanelCalls::PlayClick();
}

/*
 * Checks the arsenal shop by clicking its tabs, gun cells and buttons, then reading the cells, the
 * equip slots, the saved profile and the bottom bar. A tab click refills the fixed set of cells,
 * and a cell click equips its gun and writes the profile. Most tests open the shop directly with
 * SetInfo, whose argument names the screen the player came from, and Settle before clicking.
 */
#include "ui/ShopArsenalPanel.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/InterfaceWorld.h"
#include "ui/BottomBar.h"
#include "ui/GunSlotInArsenal.h"
#include "ui/GunTapItem.h"
#include "ui/SelectGameModePanel.h"
#include "ui/SlotEquipItem.h"

namespace {

class ShopArsenalPanelTest : public InterfaceWorld {
protected:
    ShopArsenalPanel& Shop() { return *Ui().shopArsenalPanel; }
    // Reads the guns in cell order, with None for an empty cell, so one comparison covers both the
    // contents and the order.
    std::vector<WeaponType> CellGuns() {
        std::vector<WeaponType> guns;
        for (GunSlotInArsenal* cell : Shop().gunSlots) guns.push_back(cell->weaponType);
        return guns;
    }
    const SpriteCollection& Sprites() { return GameManager::Instance()->spriteCollection; }
};

TEST_F(ShopArsenalPanelTest, ThroughTheModeSelectionTheShopShowsItsBattleButton) {
    Build();
    Click("BattleBtnRect");
    Settle();
    Click("NextBtnSelectMode");
    Settle();
    EXPECT_FALSE(Ui().selectGameModePanel->IsVisible());
    EXPECT_TRUE(Shop().IsVisible());
    EXPECT_TRUE(Shop().nextBtnGo->activeSelf());
    EXPECT_TRUE(Shop().backBtnGo->activeSelf());
}

TEST_F(ShopArsenalPanelTest, TabsFillTheCellsAndLeaveTheRestEmptyWithTheAdHolder) {
    Build();
    Shop().SetInfo(UIViewPrevious::Main);
    Settle();
    const auto none = WeaponType::None;
    // There are six cells whatever the category: three pistols leave three None, and two SMGs
    // below leave four.
    EXPECT_EQ(CellGuns(), (std::vector<WeaponType>{WeaponType::M1911, WeaponType::Baretta9, WeaponType::Magnum357, none, none, none}));
    EXPECT_EQ(Shop().gunTapItems[0]->bgNormal->sprite(), Sprites().GunCategorySelect);
    EXPECT_EQ(Shop().gunTapItems.back()->gunTitle->text(), "Soon");
    Click("SmgBtn");
    EXPECT_EQ(CellGuns(), (std::vector<WeaponType>{WeaponType::Uzi, WeaponType::Mp5, none, none, none, none}));
    EXPECT_EQ(Shop().gunTapItems[1]->bgNormal->sprite(), Sprites().GunCategorySelect);
    EXPECT_EQ(Shop().gunTapItems[0]->bgNormal->sprite(), Sprites().GunCategoryNormal);
    EXPECT_EQ(Shop().gunSlots[0]->gunNameTxt->text(), "Uzi");
    EXPECT_FALSE(Shop().gunSlots[0]->nativeAds->activeSelf());
    EXPECT_TRUE(Shop().gunSlots[2]->nativeAds->activeSelf());
    Click("SoonBtn");
    EXPECT_EQ(CellGuns(), std::vector<WeaponType>(6, none));
}

TEST_F(ShopArsenalPanelTest, EquippingPutsPistolsInSlotOneAndOtherGunsInSlotTwo) {
    Build();
    Shop().SetInfo(UIViewPrevious::Main);
    Settle();
    Click("SmgBtn");
    Click("GunSlotBtn1"); // Mp5
    // The first entry is slot one and the second slot two. The Mp5 click puts 4 in the second and
    // leaves 1 in the first; the Magnum357 click further down changes only the first, giving {3,
    // 4}.
    EXPECT_EQ(Profile().WeaponProfile.weaponEquips, (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(Shop().equipItems[1]->weaponType, WeaponType::Mp5);
    EXPECT_EQ(Shop().gunSlots[1]->gunBg->sprite(), Sprites().GunItemSelectBg);
    EXPECT_EQ(Shop().gunSlots[0]->gunBg->sprite(), Sprites().GunItemNormalBg);
    EXPECT_TRUE(Ui().bottomBar->swapWeapongo->activeSelf()) << "a second gun brings the menu's Swap";
    Click("PistolBtn");
    Click("GunSlotBtn2"); // Magnum357
    EXPECT_EQ(Profile().WeaponProfile.weaponEquips, (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(Shop().equipItems[0]->weaponType, WeaponType::Magnum357);
}

TEST_F(ShopArsenalPanelTest, ATapOnAnEmptyCellDoesNothing) {
    Build();
    Shop().SetInfo(UIViewPrevious::Main);
    Settle();
    // A copy, not a reference, so the later comparison is with the list as it was before the tap.
    // Index 4 lies past the three pistols, so that cell is empty.
    const auto equips = Profile().WeaponProfile.weaponEquips;
    Click("GunSlotBtn4");
    EXPECT_EQ(Profile().WeaponProfile.weaponEquips, equips);
    EXPECT_EQ(Shop().gunSlots[4]->gunBg->sprite(), Sprites().GunItemNormalBg);
}

TEST_F(ShopArsenalPanelTest, TwoGunsEquippedWithinTheLockSwapThePreviewOnce) {
    Build();
    Shop().SetInfo(UIViewPrevious::Main);
    Settle();
    Click("RifleBtn");
    Click("GunSlotBtn");
    // No Settle separates the two equips, so the second falls within the lock and the counter
    // stays at 1.
    Click("GunSlotBtn1");
    EXPECT_EQ(Ui().bottomBar->swapCount, 1);
}

TEST_F(ShopArsenalPanelTest, ReopeningOpensTheCategoryOfTheGunEquippedLast) {
    Build();
    Shop().SetInfo(UIViewPrevious::Main);
    Settle();
    Click("ShotgunBtn");
    Click("GunSlotBtn"); // Remington870
    Click("SmgBtn");     // viewed, nothing equipped
    Click("BackBtnShop");
    Settle();
    EXPECT_FALSE(Shop().IsVisible());
    Shop().SetInfo(UIViewPrevious::Main);
    // The cells are read without a Settle, so SetInfo has to fill them at once.
    EXPECT_EQ(CellGuns()[0], WeaponType::Remington870);
}

TEST_F(ShopArsenalPanelTest, BattleMarksItsStepAndHidesTheMenu) {
    Build();
    Shop().SetInfo(UIViewPrevious::SelectMode);
    Settle();
    Click("startBtnShop");
    Settle();
    EXPECT_TRUE(Profile().tutorialProfile.CheckStepDone(TutorialStepType::NextStartBattle));
    EXPECT_FALSE(Shop().IsVisible());
    EXPECT_FALSE(Ui().bottomBar->IsVisible());
}

} // namespace

// Scripts click the interface's elements by the names the README lists: every name is there, and the
// menu bar's officer buttons and the no-network panel's OK do what a tap does.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/PlayerPrefParameter.h"
#include "core/events/AmmunitionOutEvent.h"
#include "core/events/SwapGunEvent.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "support/InterfaceWorld.h"
#include "ui/PanelNoInternet.h"

namespace {

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

class ButtonsByName : public InterfaceWorld {
protected:
    // Counts the officer's orders the menu bar sends on the game's bus while the test lives.
    struct Orders {
        Orders() {
            EventManager::Instance().AddListener(EventDelegate<AmmunitionOutEvent>::Of<&Orders::OnReload>(this));
            EventManager::Instance().AddListener(EventDelegate<SwapGunEvent>::Of<&Orders::OnSwap>(this));
        }
        ~Orders() {
            EventManager::Instance().RemoveListener(EventDelegate<AmmunitionOutEvent>::Of<&Orders::OnReload>(this));
            EventManager::Instance().RemoveListener(EventDelegate<SwapGunEvent>::Of<&Orders::OnSwap>(this));
        }
        void OnReload(const AmmunitionOutEvent&) { ++reloads; }
        void OnSwap(const SwapGunEvent& e) { swaps.push_back(e.weaponType); }
        int reloads = 0;
        std::vector<WeaponType> swaps;
    };
};

TEST_F(ButtonsByName, EveryNameTheReadmeListsIsAnElementATapCanPress) {
    Build(false, true);
    const std::vector<std::string> buttons = {
        "BattleBtn", "ArsenalBtn", "SoundBtn", "MenuReloadBtn", "MenuSwapBtn", "ButtonStardard", "ButtonSurvival",
        "NextBtnSelectMode", "BackBtnSelectMode", "PistolBtn", "SmgBtn", "RifleBtn", "ShotgunBtn", "SoonBtn",
        "GunSlotBtn", "GunSlotBtn1", "GunSlotBtn2", "GunSlotBtn3", "GunSlotBtn4", "GunSlotBtn5", "EquipSlot1",
        "EquipSlot2", "startBtnShop", "BackBtnShop", "ReloadBtn", "KickBtn", "SwapBtn", "PauseBtn", "NextBtn",
        "X2Btn", "TryAgainBtn", "LoseHomeBtn", "ResumeBtn", "PauseHomeBtn", "PauseSoundBtn", "Star1", "Star2",
        "Star3", "Star4", "Star5", "RateBtn", "LaterBtn", "NeverBtn", "WifiOkBtn", "BtnTap"};
    for (const std::string& name : buttons) {
        engine::RectTransform* element = engine::UISystem::FindElement(name);
        ASSERT_NE(element, nullptr) << name;
        EXPECT_NE(element->GetComponent<engine::Button>(), nullptr) << name << " is no button";
    }
    // The battle button's rectangle is its inside: a tap at its centre is a tap on the button.
    ASSERT_NE(engine::UISystem::FindElement("BattleBtnRect"), nullptr);
    EXPECT_EQ(engine::UISystem::FindElement("BattleBtnRect")->worldRect().center(),
              engine::UISystem::FindElement("BattleBtn")->worldRect().center());
    ASSERT_NE(engine::UISystem::FindElement("Movement"), nullptr);
    EXPECT_NE(engine::UISystem::FindElement("Movement")->GetComponent<engine::Joystick>(), nullptr);
}

TEST_F(ButtonsByName, TheMenuBarsReloadAndSwapOrderTheOfficerInTheTestingRoom) {
    engine::Preferences::SetString(PlayerPrefParameter::WEAPON_EQUIP, "1,5"); // the M1911 and the Uzi
    Build();
    Orders orders;
    Click("MenuReloadBtn");
    EXPECT_EQ(orders.reloads, 1);
    Click("MenuSwapBtn");
    EXPECT_EQ(orders.swaps, (std::vector<WeaponType>{WeaponType::Uzi}));
    Settle(1.0);
    Click("MenuSwapBtn"); // within the 2.2 s the swap takes: ignored
    EXPECT_EQ(orders.swaps.size(), 1u);
    Settle(1.3);
    Click("MenuSwapBtn");
    EXPECT_EQ(orders.swaps, (std::vector<WeaponType>{WeaponType::Uzi, WeaponType::M1911}));
}

TEST_F(ButtonsByName, WifiOkOnTheNoNetworkPanelAsksForTheNetworkSettings) {
    Build();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    driver.Step(1);
    engine::LogCapture log;
    Click("WifiOkBtn");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, PanelNoInternet::kWifiSettingsAction), 1);
    Click("BattleBtnRect"); // the panel stays over the menu until the network is back
    EXPECT_FALSE(Profile().tutorialProfile.CheckStepDone(TutorialStepType::ClickBattle));
}

} // namespace

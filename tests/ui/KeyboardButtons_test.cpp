// The keyboard's action keys press the buttons on show: R reload, F or Space kick, Q swap and Escape
// pause on the battle HUD; R and Q on the menu bar; nothing where the key's button is not on show.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIElement.h"
#include "core/PlayerPrefParameter.h"
#include "player/InputController.h"
#include "support/InterfaceWorld.h"
#include "ui/BottomBar.h"
#include "ui/GamePlayPanel.h"

namespace {

const std::vector<std::string> kActionButtons = {"ReloadBtn",     "KickBtn",     "SwapBtn", "PauseBtn",
                                                 "MenuReloadBtn", "MenuSwapBtn"};

struct KeyCase {
    const char* name;
    bool battle;         // the HUD on show (else the menu bar)
    const char* key;
    const char* pressed; // the one button pressed, or "" for none
};
[[maybe_unused]] void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyboardButtons : public InterfaceWorld, public ::testing::WithParamInterface<KeyCase> {
protected:
    void SetUp() override {
        // Two guns equipped, so both swap buttons are there to press.
        engine::Preferences::SetString(PlayerPrefParameter::WEAPON_EQUIP, "1,5");
        Build();
        engine::GameObject::Create("InputController")->AddComponent<InputController>();
        Ui().bottomBar->uiElement->SetVisibleImmediately(!GetParam().battle);
        Ui().gamePlayPanel->uiElement->SetVisibleImmediately(GetParam().battle);
        for (const std::string& name : kActionButtons) {
            engine::RectTransform* element = engine::UISystem::FindElement(name);
            ASSERT_NE(element, nullptr) << name;
            element->GetComponent<engine::Button>()->onClick().AddListener([this, name] { ++presses[name]; });
            element->gameObject()->SetActive(true);
        }
        driver.Step(1);
        presses.clear(); // what the panels' own start did
    }
    std::map<std::string, int> presses;
};

TEST_P(KeyboardButtons, AKeyPressesOnlyTheButtonOnShowThatItNames) {
    engine::Input::QueueKey(GetParam().key, true);
    driver.Step(1);
    engine::Input::QueueKey(GetParam().key, false);
    driver.Step(1);
    std::map<std::string, int> expected;
    if (*GetParam().pressed) expected[GetParam().pressed] = 1;
    EXPECT_EQ(presses, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardButtons,
    ::testing::Values(KeyCase{"battle_R_reloads", true, "R", "ReloadBtn"}, KeyCase{"battle_F_kicks", true, "F", "KickBtn"},
                      KeyCase{"battle_Space_kicks", true, "Space", "KickBtn"},
                      KeyCase{"battle_Q_swaps", true, "Q", "SwapBtn"},
                      KeyCase{"battle_Escape_pauses", true, "Escape", "PauseBtn"},
                      KeyCase{"menu_R_reloads_in_the_room", false, "R", "MenuReloadBtn"},
                      KeyCase{"menu_Q_swaps_in_the_room", false, "Q", "MenuSwapBtn"},
                      KeyCase{"menu_F_does_nothing", false, "F", ""},
                      KeyCase{"menu_Escape_does_nothing", false, "Escape", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

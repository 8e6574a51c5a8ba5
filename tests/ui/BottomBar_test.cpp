/*
 * Drives the bottom bar inside the full main scene and checks what it changes elsewhere: swap
 * events, panels, tutorial progress and sound. Each test calls Build first, since Bar() reaches
 * the bar through the interface that Build creates. Actions go through the bar's own methods or
 * through taps on named elements, and a tap runs a single frame, so checks right after it see only
 * what happened by then.
 */
#include "ui/BottomBar.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/events/SwapGunEvent.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "support/InterfaceWorld.h"
#include "ui/SelectGameModePanel.h"
#include "ui/ShopArsenalPanel.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

namespace {

// Records the swapped guns in order. It listens only while enabled, so the bus keeps no delegate
// to it once it is disabled.
struct SwapListener : engine::Component {
    std::vector<WeaponType> guns;
    void OnSwap(const SwapGunEvent& e) { guns.push_back(e.weaponType); }
    void OnEnable() override { EventManager::Instance().AddListener(EventDelegate<SwapGunEvent>::Of<&SwapListener::OnSwap>(this)); }
    void OnDisable() override { EventManager::Instance().RemoveListener(EventDelegate<SwapGunEvent>::Of<&SwapListener::OnSwap>(this)); }
};

class BottomBarTest : public InterfaceWorld {
protected:
    BottomBar& Bar() { return *Ui().bottomBar; }
};

TEST_F(BottomBarTest, SwapsAlternateSlotTwoAndSlotOneWithALockBetween) {
    Build();
    Profile().WeaponProfile.SetEquipSlot2(WeaponType::Uzi);
    // Slot two was filled after the scene came up, so the bar has to take the equipped guns again
    // before it can swap to the Uzi.
    Bar().AddWeaponEquip();
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<SwapListener>();
    for (int i = 0; i < 3; ++i) {
        Bar().OnSwap();
        Bar().OnSwap(); // within the lock: nothing
        // Must outlast the lock, or the next round's first call would be swallowed too. Six calls
        // thus give three events: Uzi, M1911, Uzi.
        Settle(2.3);
    }
    EXPECT_EQ(listener->guns, (std::vector<WeaponType>{WeaponType::Uzi, WeaponType::M1911, WeaponType::Uzi}));
}

TEST_F(BottomBarTest, WithOnlySlotOneTheSwapButtonIsHiddenButBothSlotsAreCopied) {
    Build();
    EXPECT_FALSE(Bar().swapWeapongo->activeSelf());
    // The empty second slot stays in the list as None, so the list has two entries even with one
    // gun.
    EXPECT_EQ(Bar().weaponTypes, (std::vector<WeaponType>{WeaponType::M1911, WeaponType::None}));
}

TEST_F(BottomBarTest, BattleOpensTheModeSelectionAndMarksItsTutorialStep) {
    Build(false);
    Settle(1.0); // past the tutorial's opening, then its first tap
    Click("BtnTap");
    Click("BattleBtnRect");
    EXPECT_TRUE(Ui().selectGameModePanel->IsVisible()) << "no ad is waited for";
    EXPECT_TRUE(Profile().tutorialProfile.CheckStepDone(TutorialStepType::ClickBattle));
}

TEST_F(BottomBarTest, ArsenalOpensTheShopWithoutItsBattleButton) {
    Build();
    Click("ArsenalBtn");
    EXPECT_TRUE(Ui().shopArsenalPanel->IsVisible());
    EXPECT_FALSE(Ui().shopArsenalPanel->nextBtnGo->activeSelf());
}

TEST_F(BottomBarTest, SoundFlipsBothSwitchesAndTurningOnStartsTheMainMusic) {
    Build();
    SoundController& sound = *SoundController::Instance();
    const SpriteCollection& sprites = GameManager::Instance()->spriteCollection;
    // The taps flip the switches, so the expectations below hold only if both start on.
    ASSERT_TRUE(sound.IsSoundOn() && sound.IsMusicOn());
    EXPECT_EQ(Bar().soundImg->sprite(), sprites.soundOn);
    Click("SoundBtn");
    EXPECT_FALSE(sound.IsSoundOn());
    EXPECT_FALSE(sound.IsMusicOn());
    EXPECT_EQ(Bar().soundImg->sprite(), sprites.soundOff);
    EXPECT_FALSE(sound.musicSource->isPlaying()) << "switching off starts no music";
    Click("SoundBtn");
    EXPECT_TRUE(sound.IsSoundOn() && sound.IsMusicOn());
    EXPECT_EQ(Bar().soundImg->sprite(), sprites.soundOn);
    EXPECT_TRUE(sound.musicSource->isPlaying());
}

} // namespace

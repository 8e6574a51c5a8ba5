/*
 * Drives the battle HUD by raising game events and clicking named buttons, then reads its labels,
 * health segments, money counter and swap lock. A kill feeds two sums: the profile's money, which
 * rises at once, and the HUD's own counter, which climbs towards the reward over half a second.
 * SetInfo prepares the HUD for a battle, so equipment and money are set before it where a test
 * depends on them. The tutorial state left by Build decides which buttons respond.
 */
#include "ui/GamePlayPanel.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/events/AmmunitionOutEvent.h"
#include "core/events/EnemyDieEvent.h"
#include "core/events/PlayerTakeDamageEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/InterfaceWorld.h"
#include "ui/BottomBar.h"
#include "ui/PausePanel.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

namespace {

class GamePlayPanelTest : public InterfaceWorld {
protected:
    GamePlayPanel& Hud() { return *Ui().gamePlayPanel; }
    // Counts the enabled images only, so it tells how many segments are lit and not which ones.
    int SegmentsShown() {
        int shown = 0;
        for (engine::Image* segment : Hud().playerHpSprites) shown += segment->enabled() ? 1 : 0;
        return shown;
    }
    // Tests read the profile's money straight after this call, so the event has to be handled
    // inside Raise and not on a later frame.
    void Kill(SceneViewType view = SceneViewType::GamePlay) { EventManager::Instance().Raise(EnemyDieEvent(view)); }
    // Follows the profile's current GameLevel, so a level change between two calls would give a
    // different total.
    int TotalOfLevel() {
        return GameManager::Instance()->levelData.GetCurrentLevel(Profile().GameLevel).GetTotalEnemyInLevel();
    }
};

// Counts the reload requests the buttons raise.
struct ReloadListener : engine::Component {
    int reloads = 0;
    void OnReload(const AmmunitionOutEvent&) { ++reloads; }
    // The same delegate is added here and removed in OnDisable, so the bus doesn't go on calling a
    // listener that has been disabled.
    void OnEnable() override { EventManager::Instance().AddListener(EventDelegate<AmmunitionOutEvent>::Of<&ReloadListener::OnReload>(this)); }
    void OnDisable() override { EventManager::Instance().RemoveListener(EventDelegate<AmmunitionOutEvent>::Of<&ReloadListener::OnReload>(this)); }
};

TEST_F(GamePlayPanelTest, SetInfoFillsTheHudForTheLevelAndShowsFullHealth) {
    Build();
    Profile().Money = 250;
    Hud().SetInfo();
    Settle();
    EXPECT_TRUE(Hud().IsVisible());
    EXPECT_EQ(Hud().totalEnemy, TotalOfLevel());
    EXPECT_EQ(Hud().totalEnemyTxt->text(), std::to_string(TotalOfLevel()));
    EXPECT_EQ(Hud().moyneyTxt->text(), "250");
    ASSERT_EQ(Hud().playerHpSprites.size(), 10u);
    EXPECT_EQ(SegmentsShown(), 10);
    const SpriteCollection& sprites = GameManager::Instance()->spriteCollection;
    // Segments 0 to 2 carry the red sprite and 3 to 9 the other one.
    for (size_t i = 0; i < Hud().playerHpSprites.size(); ++i)
        EXPECT_EQ(Hud().playerHpSprites[i]->sprite(), i < 3 ? sprites.PlayerHpRed : sprites.PlayerHpWhile) << i;
}

TEST_F(GamePlayPanelTest, HealthSegmentsShowOnePerTenHealthPoints) {
    Build();
    Hud().SetInfo();
    Settle();
    struct Case {
        int hp;
        int segments;
    };
    // The event carries the health left, not the damage, and only whole tens count: 35 lights 3
    // segments, 99 lights 9 and 9 lights none. Health below zero must leave the bar empty. The
    // last case climbs from -15 to 99, so segments have to come back on as well as go out.
    for (Case c : {Case{100, 10}, Case{35, 3}, Case{10, 1}, Case{9, 0}, Case{0, 0}, Case{-15, 0}, Case{99, 9}}) {
        EventManager::Instance().Raise(PlayerTakeDamageEvent(c.hp));
        EXPECT_EQ(SegmentsShown(), c.segments) << "hp " << c.hp;
    }
}

TEST_F(GamePlayPanelTest, TheNextBattleStartsWithEveryMarkThoughTheHudStayedOnScreen) {
    Build();
    Hud().SetInfo();
    Settle();
    EventManager::Instance().Raise(PlayerTakeDamageEvent(35));
    ASSERT_EQ(SegmentsShown(), 3);
    Hud().SetInfo();  // Win -> Next: the HUD is shown already, so no in-animation plays
    EXPECT_EQ(SegmentsShown(), 10);
}

TEST_F(GamePlayPanelTest, AKillPaysTheProfileAtOnceAndTheCounterCountsUpToTheReward) {
    Build();
    Hud().SetInfo();
    const int before = Profile().Money;
    Kill();
    // The reward is measured, not assumed, because a kill may pay anything from 10 to 14.
    const int reward = Profile().Money - before;
    EXPECT_GE(reward, 10);
    EXPECT_LE(reward, 14);
    EXPECT_EQ(Hud().totalEnemy, TotalOfLevel() - 1);
    EXPECT_EQ(Hud().totalEnemyTxt->text(), std::to_string(TotalOfLevel() - 1));
    EXPECT_LT(Hud().GetMoneyInGame(), reward) << "the counter takes 0.5 s";
    Settle(0.6);
    EXPECT_EQ(Hud().GetMoneyInGame(), reward);
    // The text is the money of the battle's start plus the counter: each reward counted once.
    EXPECT_EQ(Hud().moyneyTxt->text(), std::to_string(before + reward));
    EXPECT_EQ(Ui().bottomBar->moneyTxt->text(), std::to_string(Profile().Money));
}

TEST_F(GamePlayPanelTest, ASecondKillDuringTheCountUpStartsFromTheValueReached) {
    Build();
    Hud().SetInfo();
    const int before = Profile().Money;
    Kill();
    Settle(0.2);
    const int reached = Hud().GetMoneyInGame();
    const int afterFirst = Profile().Money;
    Kill();
    const int second = Profile().Money - afterFirst;
    Settle(1.0);
    // With example rewards of 12 and 11, and a counter that had reached 5 when the second kill
    // came, the counter ends at 5 + 11 = 16 while the profile gets all 23.
    EXPECT_EQ(Hud().GetMoneyInGame(), reached + second);
    EXPECT_GE(Profile().Money - before, 20) << "the profile receives both rewards";
}

TEST_F(GamePlayPanelTest, KillsInTheTestingRoomPayTooAndTheNextBattleResetsTheCounter) {
    Build();
    ASSERT_FALSE(Hud().IsVisible());
    const int before = Profile().Money;
    // The HUD is hidden here, yet the kill must still pay the profile and move the counter.
    Kill(SceneViewType::RoomTesting);
    Settle(0.6);
    EXPECT_GE(Profile().Money - before, 10);
    EXPECT_GT(Hud().GetMoneyInGame(), 0);
    // The profile already holds the room's reward. Unless the counter returns to zero, the label,
    // which adds it to the battle's starting money, would show that reward twice.
    Hud().ResetMoney();
    Hud().SetInfo();
    Settle(0.6);
    EXPECT_EQ(Hud().GetMoneyInGame(), 0);
    EXPECT_EQ(Hud().moyneyTxt->text(), std::to_string(Profile().Money));
}

TEST_F(GamePlayPanelTest, AResetDuringACountUpIsNotOverwrittenByIt) {
    Build();
    Hud().SetInfo();
    Kill();
    Settle(0.1);
    // The count-up is 0.1 s into its 0.5 s. If it kept running, its next value would replace the
    // zero, so the wait below outlasts it.
    Hud().ResetMoney();
    Settle(0.6);
    EXPECT_EQ(Hud().GetMoneyInGame(), 0);
}

TEST_F(GamePlayPanelTest, ButtonsWaitForTheTutorialExceptSwapAfterTheJoystickStep) {
    Build(false);
    // The swap button is shown only with a gun in slot 2. Without one, the dead clicks below would
    // prove nothing about the tutorial.
    Profile().WeaponProfile.SetEquipSlot2(WeaponType::Uzi);
    Ui().bottomBar->AddWeaponEquip();
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<ReloadListener>();
    Hud().SetInfo();
    Settle();
    Click("ReloadBtn");
    Click("PauseBtn");
    Click("SwapBtn");
    Settle();
    EXPECT_EQ(listener->reloads, 0);
    EXPECT_FALSE(Ui().pausePanel->IsVisible());
    EXPECT_FALSE(Hud().canSwapGun) << "swap is inert before the joystick step";

    // Just the joystick step is marked, with the tutorial still unfinished. That is enough for
    // swap, which then marks its own step.
    Profile().tutorialProfile.SetStepDone(TutorialStepType::JoyStickRotate);
    Click("SwapBtn");
    EXPECT_TRUE(Hud().canSwapGun);
    EXPECT_TRUE(Profile().tutorialProfile.CheckStepDone(TutorialStepType::SwapWeapon));

    Profile().tutorialProfile.SetComplete();
    Click("ReloadBtn");
    EXPECT_EQ(listener->reloads, 1);
}

TEST_F(GamePlayPanelTest, SwapLocksForTwoSecondsAfterAPress) {
    Build();
    Profile().WeaponProfile.SetEquipSlot2(WeaponType::Uzi);
    Ui().bottomBar->AddWeaponEquip();
    Hud().SetInfo();
    Settle();
    Click("SwapBtn");
    const int swaps = Ui().bottomBar->swapCount;
    EXPECT_EQ(swaps, 1);
    Settle(1.5);
    Click("SwapBtn");
    EXPECT_EQ(Ui().bottomBar->swapCount, swaps) << "second press within 2 s";
    // This press comes 2.5 s after the first but only 1.0 s after the ignored one, so an ignored
    // press must not restart the lock.
    Settle(1.0); // past the HUD's 2 s and the menu bar's 2.2 s locks
    Click("SwapBtn");
    EXPECT_EQ(Ui().bottomBar->swapCount, swaps + 1);
}

TEST_F(GamePlayPanelTest, ACompletedTutorialLetsSwapWorkWithoutItsStepFlags) {
    Build();
    // Makes sure the step flag really is unset, so that the swap below can only be allowed by the
    // completed tutorial.
    ASSERT_FALSE(Profile().tutorialProfile.CheckStepDone(TutorialStepType::JoyStickRotate));
    Profile().WeaponProfile.SetEquipSlot2(WeaponType::Uzi);
    Ui().bottomBar->AddWeaponEquip();
    Hud().SetInfo();
    Settle();
    Click("SwapBtn");
    EXPECT_EQ(Ui().bottomBar->swapCount, 1);
}

TEST_F(GamePlayPanelTest, SwapButtonIsShownOnlyWithASecondGun) {
    Build();
    Hud().SetInfo();
    EXPECT_FALSE(Hud().btnSwap->activeSelf());
    // The second SetInfo has to follow this change, so that the button is worked out from the
    // newly filled slot.
    Profile().WeaponProfile.SetEquipSlot2(WeaponType::Mp5);
    Hud().SetInfo();
    EXPECT_TRUE(Hud().btnSwap->activeSelf());
}

} // namespace

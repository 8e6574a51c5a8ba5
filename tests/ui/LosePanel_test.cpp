/*
 * Follows the officer's death from the event to the delayed result panel, then out through its two
 * buttons. Kills raised beforehand supply the number on the panel, and either way out must leave
 * that count at zero for the next battle.
 */
#include "ui/LosePanel.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/SceneViewManager.h"
#include "core/events/EnemyDieEvent.h"
#include "core/events/PlayerDieEvent.h"
#include "engine/ui/Text.h"
#include "support/InterfaceWorld.h"
#include "ui/BottomBar.h"
#include "ui/GamePlayPanel.h"
#include "ui/ShopArsenalPanel.h"

using Corvane::Core::Runtime::EventManager::EventManager;

namespace {

class LosePanelTest : public InterfaceWorld {
protected:
    LosePanel& Lose() { return *Ui().losePanel; }
    // Sets the battle view and brings the HUD in by hand, so that leaving through a button has
    // something to hide or switch back.
    void StartBattleView() {
        SceneViewManager::Instance()->sceneView = SceneViewType::GamePlay;
        Ui().gamePlayPanel->SetInfo();
        Settle();
    }
};

TEST_F(LosePanelTest, TheOfficersDeathBringsTheResultTwoSecondsLaterWhateverIsOnScreen) {
    Build();
    // The arsenal is open over the menu bar when the officer dies.
    Ui().shopArsenalPanel->SetInfo(UIViewPrevious::Main);
    // The kills come before the death, so the count is complete when the panel is filled.
    for (int i = 0; i < 4; ++i) EventManager::Instance().Raise(EnemyDieEvent(SceneViewType::GamePlay));
    EventManager::Instance().Raise(PlayerDieEvent());
    Settle();
    EXPECT_FALSE(Ui().bottomBar->IsVisible());
    EXPECT_FALSE(Lose().IsVisible());
    Settle(1.6);
    EXPECT_TRUE(Lose().IsVisible());
    EXPECT_EQ(Lose().enemyDieTxt->text(), "4");
}

TEST_F(LosePanelTest, TryAgainKeepsTheLevelAndHidesTheHudAndThePanel) {
    Build();
    StartBattleView();
    const int level = Profile().GameLevel;
    EventManager::Instance().Raise(PlayerDieEvent());
    // Outlasts the two-second delay, so the button is on screen when it is clicked.
    Settle(2.5);
    Click("TryAgainBtn");
    Settle();
    EXPECT_EQ(Profile().GameLevel, level);
    EXPECT_FALSE(Lose().IsVisible());
    EXPECT_FALSE(Ui().gamePlayPanel->IsVisible());
    EXPECT_EQ(Lose()._enemyDieCount, 0);
}

TEST_F(LosePanelTest, HomeReturnsToTheTestingRoomWithAFreshMenu) {
    Build();
    StartBattleView();
    // This reference reads as empty once the manager is destroyed, which tells a rebuilt interface
    // from the old one merely reset.
    const engine::Ref<UIMainManager> before(&Ui());
    EventManager::Instance().Raise(PlayerDieEvent());
    Settle(2.5);
    Click("LoseHomeBtn");
    EXPECT_EQ(SceneViewManager::Instance()->sceneView, SceneViewType::RoomTesting);
    // The view has changed by the end of the click, but replacing the interface is given two
    // frames.
    driver.Step(2);
    EXPECT_FALSE(before);
    ASSERT_NE(UIMainManager::Instance(), nullptr);
    EXPECT_TRUE(Ui().bottomBar->IsVisible());
    EXPECT_FALSE(Ui().losePanel->IsVisible());
    EXPECT_EQ(Ui().losePanel->_enemyDieCount, 0);
}

} // namespace

#include "ui/WinPanel.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/events/EnemyDieEvent.h"
#include "engine/ui/Text.h"
#include "support/InterfaceWorld.h"
#include "ui/GamePlayPanel.h"

using Corvane::Core::Runtime::EventManager::EventManager;

namespace {

class WinPanelTest : public InterfaceWorld {
protected:
    WinPanel& Win() { return *Ui().winPanel; }
    void Kills(int n) {
        for (int i = 0; i < n; ++i) EventManager::Instance().Raise(EnemyDieEvent(SceneViewType::GamePlay));
    }
};

TEST_F(WinPanelTest, NextButtonIsFoundUnderTheBar) {
    Build();
    ASSERT_NE(Win()._btnNext, nullptr);
    EXPECT_EQ(Win()._btnNext->name(), "NextBtn");
}

TEST_F(WinPanelTest, TheResultShowsTwoSecondsAfterTheWinAndNextOneSecondLater) {
    Build();
    Ui().gamePlayPanel->SetInfo();
    Kills(3);
    EXPECT_FALSE(Win().IsVisible()) << "counting runs while hidden";
    Settle(0.6);
    const int earned = Ui().gamePlayPanel->GetMoneyInGame();
    Win().SetInfo();
    driver.Step(1);
    EXPECT_FALSE(Win()._btnNext->activeSelf());
    Settle(1.8);
    EXPECT_FALSE(Win().IsVisible());
    Settle(0.3);
    EXPECT_TRUE(Win().IsVisible());
    EXPECT_EQ(Win().enemyDieTxt->text(), "3");
    EXPECT_EQ(Win().moneyTxt->text(), std::to_string(earned));
    EXPECT_FALSE(Win()._btnNext->activeSelf());
    Settle(1.0);
    EXPECT_TRUE(Win()._btnNext->activeSelf());
}

TEST_F(WinPanelTest, NextRaisesTheLevelHidesThePanelAndRestartsTheCount) {
    Build();
    const int level = Profile().GameLevel;
    Kills(2);
    Win().SetInfo();
    Settle(3.5);
    Click("NextBtn");
    Settle();
    EXPECT_EQ(Profile().GameLevel, level + 1);
    EXPECT_FALSE(Win().IsVisible());
    EXPECT_EQ(Win()._enemyDieCount, 0);
}

TEST_F(WinPanelTest, WithNoVideoReadyTheVideoButtonLeavesThePanelAsItIs) {
    Build();
    const int level = Profile().GameLevel;
    Kills(2);
    Win().SetInfo();
    Settle(3.5);
    Click("X2Btn");
    Settle();
    EXPECT_EQ(Profile().GameLevel, level);
    EXPECT_TRUE(Win().IsVisible());
    EXPECT_EQ(Win()._enemyDieCount, 0);
}

} // namespace

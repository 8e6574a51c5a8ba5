/*
 * Checks the win panel from kill events to the next level: its delayed appearance, the kill count
 * and money it shows, the Next button and the rewarded x2 video. Kills raises global events, which
 * the panel counts even while hidden, and the gameplay panel supplies the battle's money. SetInfo
 * starts the timed reveal, so tests settle past 3 s before clicking. The video test also sets up
 * an ad network and services, and these must exist before Build.
 */
#include "ui/WinPanel.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/events/EnemyDieEvent.h"
#include "engine/ui/Text.h"
#include "engine/ads/DesktopAdNetwork.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"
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
    // Read before SetInfo, so the panel's text is compared with what the battle had earned by
    // then.
    const int earned = Ui().gamePlayPanel->GetMoneyInGame();
    Win().SetInfo();
    driver.Step(1);
    EXPECT_FALSE(Win()._btnNext->activeSelf());
    // With the single frame above this stays short of 2 s. The next 0.3 s passes that mark and
    // shows the panel, and one more second passes the 3 s mark for Next.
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
    // The count is already zero with the panel still up, so its reset does not depend on going to
    // the next level.
    EXPECT_EQ(Win()._enemyDieCount, 0);
}

// The x2 video over the desktop ad network: watched to the end it pays the battle's money once
// more and goes on to the next level; closed early it pays nothing and the panel stays.
TEST_F(WinPanelTest, TheX2VideoDoublesTheBattlesMoneyOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        double watched;
        bool pays;
    };
    auto* network = engine.AddSystem<engine::ads::DesktopAdNetwork>(engine::ads::DesktopAdNetwork::Settings{});
    engine::GameObject* services = engine::GameObject::Create("Services");
    // Kept inactive while the components are added, so that the configuration is in place before
    // AdsManager becomes active.
    services->SetActive(false);
    services->AddComponent<RemoteConfigControl>();
    services->AddComponent<AdsManager>()->configuration = {std::string(86, 'k'), "banner", "inter", "video", false};
    services->SetActive(true);
    // Keeps the services alive when a scene is loaded.
    engine::DontDestroyOnLoad(services);
    Build();
    // Both cases run in one world, so the order matters: the unpaid one comes first and leaves the
    // level and money as they were. Watching for 4 s is too short for the reward and 10.5 s is
    // enough.
    for (const Case& c : {Case{"closed early", 4.0, false}, Case{"watched to the end", 10.5, true}}) {
        SCOPED_TRACE(c.what);
        Ui().gamePlayPanel->SetInfo();
        Kills(3);
        Settle(0.6);
        const int earned = Ui().gamePlayPanel->GetMoneyInGame();
        ASSERT_GT(earned, 0);
        // Taken after the kills have settled, so only the video's payment can change it. With 100
        // here and 30 earned, the watched video must end at 130 and the closed one at 100.
        const int money = Profile().Money;
        const int level = Profile().GameLevel;
        Win().SetInfo();
        Settle(3.5);
        Click("X2Btn");
        driver.Step(2);
        ASSERT_EQ(network->showing(), engine::ads::DesktopAdNetwork::FullScreen::Rewarded);
        driver.RunFor(c.watched);
        network->CloseFullScreen();
        Settle();
        EXPECT_EQ(Profile().Money, c.pays ? money + earned : money);
        EXPECT_EQ(Profile().GameLevel, c.pays ? level + 1 : level);
        EXPECT_EQ(Win().IsVisible(), !c.pays);
        // The unpaid case leaves the panel open, so it is hidden by hand before the next battle
        // begins.
        if (!c.pays) Win().Hide();
        Settle(1.0); // the next video loads
    }
}

} // namespace

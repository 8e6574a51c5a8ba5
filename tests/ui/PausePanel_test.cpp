/*
 * Drives the pause panel through button clicks and checks the engine's global time scale against
 * the panel's visibility. SetUp puts the built interface into the gameplay view, then each test
 * opens the panel with PauseBtn and follows the resume or home path back to a running clock. The
 * time scale is static and outlives the fixture, so TearDown sets it back to 1 for the next test.
 */
#include "ui/PausePanel.h"

#include <gtest/gtest.h>

#include "core/SceneViewManager.h"
#include "engine/time/Time.h"
#include "support/InterfaceWorld.h"
#include "ui/BottomBar.h"
#include "ui/GamePlayPanel.h"

namespace {

class PausePanelTest : public InterfaceWorld {
protected:
    void SetUp() override {
        Build();
        SceneViewManager::Instance()->sceneView = SceneViewType::GamePlay;
        Ui().bottomBar->Hide();
        Ui().gamePlayPanel->SetInfo();
        Settle();
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    PausePanel& Pause() { return *Ui().pausePanel; }
};

TEST_F(PausePanelTest, TheClockStopsOnlyOnceThePanelIsFullyIn) {
    Click("PauseBtn");
    EXPECT_TRUE(Pause().IsVisible());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "still animating in";
    Settle();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const double frozen = engine::Time::time();
    Settle(1.0);
    EXPECT_EQ(engine::Time::time(), frozen);
}

TEST_F(PausePanelTest, ResumeRunsTheClockAndHidesThePanel) {
    Click("PauseBtn");
    Settle();
    Click("ResumeBtn");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Settle();
    EXPECT_FALSE(Pause().IsVisible());
    const double before = engine::Time::time();
    Settle(0.5);
    EXPECT_GT(engine::Time::time(), before);
}

TEST_F(PausePanelTest, ResumeWhileThePanelIsStillComingInLeavesTheClockRunning) {
    Click("PauseBtn");
    // Called straight after the click, with no Settle between, so it lands while the panel is
    // still animating in. The following second would expose an animation that finishes late and
    // sets the scale to 0.
    Pause().OnResume();
    Settle(1.0);
    EXPECT_FALSE(Pause().IsVisible());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PausePanelTest, HomeRunsTheClockAndReloadsTheMainSceneInTheTestingRoom) {
    // A Ref tests false once its object is destroyed, which a raw pointer could not show after the
    // reload.
    const engine::Ref<UIMainManager> before(&Ui());
    Click("PauseBtn");
    Settle();
    Click("PauseHomeBtn");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(SceneViewManager::Instance()->sceneView, SceneViewType::RoomTesting);
    driver.Step(2);
    EXPECT_FALSE(before) << "every panel is made afresh";
    ASSERT_NE(UIMainManager::Instance(), nullptr);
    EXPECT_TRUE(Ui().bottomBar->IsVisible());
    EXPECT_FALSE(Ui().pausePanel->IsVisible());
    EXPECT_FALSE(Ui().gamePlayPanel->IsVisible());
}

} // namespace

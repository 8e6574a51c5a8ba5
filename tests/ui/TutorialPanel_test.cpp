#include "ui/TutorialPanel.h"

#include <gtest/gtest.h>

#include "engine/ui/UISystem.h"
#include "support/InterfaceWorld.h"
#include "ui/GuideMask.h"
#include "ui/SelectGameModePanel.h"
#include "ui/ShopArsenalPanel.h"

namespace {

class TutorialPanelTest : public InterfaceWorld {
protected:
    TutorialPanel& Tutorial() { return *Ui().tutorialPanel; }
    bool Shown(engine::GameObject* object) { return object->activeSelf(); }
    glm::vec2 CentreOf(const std::string& name) { return engine::UISystem::FindElement(name)->worldRect().center(); }
    // The hole the mask leaves, in screen pixels.
    engine::UiRect Hole() { return Tutorial().guiMask->_targetArea->worldRect(); }
    bool Done(TutorialStepType step) { return Profile().tutorialProfile.CheckStepDone(step); }
};

TEST_F(TutorialPanelTest, AFreshProfileOpensWithTheCircleThenTheTapStep) {
    Build(false, false);
    EXPECT_TRUE(Tutorial().IsVisible());
    EXPECT_TRUE(Shown(Tutorial().panelCircleMask)) << "at once";
    EXPECT_FALSE(Shown(Tutorial().handRect->gameObject()));
    Settle(2.5);
    EXPECT_FALSE(Shown(Tutorial().handRect->gameObject()));
    Settle(0.8); // 2.6 s wait, then the 0.6 s zoom
    EXPECT_TRUE(Shown(Tutorial().handRect->gameObject()));
    EXPECT_FALSE(Shown(Tutorial().guiMask->gameObject()));
    EXPECT_TRUE(Shown(Tutorial().btnTap));
    const glm::vec2 hand = Tutorial().handRect->position();
    EXPECT_NEAR(hand.x, CentreOf("HandTartgetRect").x, 0.5f);
    EXPECT_NEAR(hand.y, CentreOf("HandTartgetRect").y, 0.5f);

    Click("BtnTap");
    EXPECT_TRUE(Done(TutorialStepType::ViewZombieStart));
    Settle(0.1);
    EXPECT_TRUE(Shown(Tutorial().guiMask->gameObject()));
    EXPECT_FALSE(Shown(Tutorial().btnTap));
    const engine::UiRect battle = engine::UISystem::FindElement("BattleBtnRect")->worldRect();
    EXPECT_NEAR(Hole().min.x, battle.min.x, 0.5f);
    EXPECT_NEAR(Hole().max().y, battle.max().y, 0.5f);
}

TEST_F(TutorialPanelTest, OnlyTheWidgetInTheHoleTakesTouches) {
    Build(false);
    Settle(1.0); // past the opening
    Click("BtnTap");
    Settle(0.2);
    Click("ArsenalBtn");
    Settle();
    EXPECT_FALSE(Ui().shopArsenalPanel->IsVisible()) << "outside the hole";
    Click("BattleBtnRect");
    Settle();
    EXPECT_TRUE(Ui().selectGameModePanel->IsVisible());
    EXPECT_TRUE(Done(TutorialStepType::ClickBattle));
    const engine::UiRect row = engine::UISystem::FindElement("ButtonStardard")->worldRect();
    EXPECT_NEAR(Hole().center().x, row.center().x, 0.5f) << "the mask moved on to the mode row";
    EXPECT_NEAR(Hole().center().y, row.center().y, 0.5f);
}

TEST_F(TutorialPanelTest, ARestartAfterTheFirstStepOpensAtTheBattleButton) {
    Build(false, false);
    Profile().tutorialProfile.SetStepDone(TutorialStepType::ViewZombieStart);
    // A later launch: the scene comes up again with step 0 done and step 1 not.
    engine::World::Current().LoadScene(1);
    driver.Step(2);
    EXPECT_TRUE(Tutorial().IsVisible());
    EXPECT_FALSE(Shown(Tutorial().panelCircleMask));
    EXPECT_TRUE(Shown(Tutorial().guiMask->gameObject()));
}

TEST_F(TutorialPanelTest, StepsAfterTheArsenalLeadToTheJoystickSwapAndTheEnd) {
    Build(false);
    Settle(1.0); // past the opening
    for (int s = 0; s <= EnumValue(TutorialStepType::ClickUziWeapon); ++s)
        Profile().tutorialProfile.SetStepDone(static_cast<TutorialStepType>(s));
    Profile().tutorialProfile.SetStepDone(TutorialStepType::NextStartBattle);
    Settle(0.2);
    EXPECT_FALSE(Shown(Tutorial().handRect->gameObject())) << "the battle is being set up";
    Settle(0.2);
    EXPECT_TRUE(Shown(Tutorial().handRect->gameObject()));
    EXPECT_FALSE(Shown(Tutorial().guiMask->gameObject())) << "the joystick step has no mask";
    EXPECT_TRUE(Shown(Tutorial().btnTap));

    Click("BtnTap");
    EXPECT_TRUE(Done(TutorialStepType::JoyStickRotate));
    EXPECT_FALSE(Shown(Tutorial().btnTap));
    const glm::vec2 hand = Tutorial().handRect->position();
    EXPECT_NEAR(hand.x, CentreOf("SwapBtn").x, 0.5f);

    Profile().tutorialProfile.SetStepDone(TutorialStepType::SwapWeapon);
    EXPECT_TRUE(Profile().tutorialProfile.IsComplete);
    Settle();
    EXPECT_FALSE(Tutorial().IsVisible());
}

TEST_F(TutorialPanelTest, ACompleteTutorialShowsNothingEvenWhenAStepIsMarkedLater) {
    Build(true, false);
    Settle(4.0);
    EXPECT_FALSE(Tutorial().IsVisible());
    Click("BattleBtnRect"); // marks ClickBattle, never done before
    ASSERT_TRUE(Done(TutorialStepType::ClickBattle));
    Settle();
    EXPECT_FALSE(Tutorial().IsVisible());
}

} // namespace

// A first run played by a script of taps through the real program: menu bar, mode selection and
// arsenal, each tap marking its tutorial step.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/HeadlessRun.h"

namespace {

class InterfaceScriptTest : public HeadlessRun {
protected:
    InterfaceScriptTest() {
        seed = 11;
        adsFill = 0.0; // the interface's road with no ad in the way; tests/services play it with ads
    }

    // A first launch every time (a later launch waits longer in the loading scene).
    nlohmann::json Play(double seconds, const std::string& script) {
        ForgetTheInstall();
        return HeadlessRun::Play(seconds, script).state;
    }
};

TEST_F(InterfaceScriptTest, TheTutorialLeadsTapsFromTheMenuThroughTheModeSelectionToTheArsenal) {
    const nlohmann::json state = Play(8, kFirstRunToArsenal);
    EXPECT_TRUE(Shows(state, "ShopArsenalPanel")) << state["visiblePanels"];
    EXPECT_FALSE(Shows(state, "SelectGameModePanel"));
    EXPECT_TRUE(Shows(state, "TutorialPanel"));
    EXPECT_EQ(state["profile"]["weaponEquips"], (nlohmann::json{1, 5})) << "the Uzi went to slot 2";
    EXPECT_EQ(state["profile"]["stepList"], (nlohmann::json{1, 1, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(state["sceneView"], "RoomTesting");
}

TEST_F(InterfaceScriptTest, TheArsenalsBattleButtonStartsTheBattle) {
    const nlohmann::json state = Play(9, kFirstRunToArsenal + "8.0 click startBtnShop\n");
    EXPECT_EQ(state["sceneView"], "GamePlay");
    EXPECT_EQ(state["profile"]["stepList"][6], 1);
    EXPECT_FALSE(Shows(state, "BottomBar")) << "the menu bar leaves with the arsenal";
    EXPECT_FALSE(Shows(state, "ShopArsenalPanel"));
}

// Into the first battle, where the joystick and swap steps finish the tutorial and zombies come.
const std::string kFirstBattle = kFirstRunToArsenal + "8.0 click startBtnShop\n"
                                              "11.0 click BtnTap\n"
                                              "11.6 click SwapBtn\n";

TEST_F(InterfaceScriptTest, AWonFirstBattleLeadsThroughNextToTheSecondLevel) {
    nlohmann::json state = Play(31, kFirstBattle + "11.7 bot strong\n");
    ASSERT_EQ(state["battle"]["totalEenemyDieInLevel"], state["battle"]["totalEnemy"]);
    EXPECT_TRUE(Shows(state, "WinPanel")) << state["visiblePanels"];
    EXPECT_EQ(state["profile"]["IsComplete"], true);

    // The rating prompt stands over the result until it is answered.
    state = Play(35, kFirstBattle + "11.7 bot strong\n32 click NextBtn\n");
    EXPECT_EQ(state["profile"]["GameLevel"], 0) << "Next lies under the rating prompt";

    state = Play(35, kFirstBattle + "11.7 bot strong\n31.5 click LaterBtn\n32 click NextBtn\n");
    EXPECT_EQ(state["profile"]["GameLevel"], 1);
    EXPECT_FALSE(Shows(state, "WinPanel"));
    EXPECT_TRUE(Shows(state, "GamePlayPanel"));
    EXPECT_EQ(state["battle"]["totalEenemyDieInLevel"], 0) << "a fresh battle";
}

TEST_F(InterfaceScriptTest, ALostBattleOffersTheSameLevelAgainOrTheWayHome) {
    nlohmann::json state = Play(48, kFirstBattle); // the zombies reach and bite him by about 40 s, where they spawn deciding when
    ASSERT_EQ(state["officer"]["Hp"], 0);
    EXPECT_TRUE(Shows(state, "LosePanel")) << state["visiblePanels"];

    state = Play(52, kFirstBattle + "49 click TryAgainBtn\n");
    EXPECT_FALSE(Shows(state, "LosePanel"));
    EXPECT_TRUE(Shows(state, "GamePlayPanel"));
    EXPECT_EQ(state["profile"]["GameLevel"], 0);
    EXPECT_EQ(state["sceneView"], "GamePlay");
    EXPECT_GT(state["officer"]["Hp"], 0) << "a fresh officer";

    state = Play(52, kFirstBattle + "49 click LoseHomeBtn\n");
    EXPECT_EQ(state["sceneView"], "RoomTesting");
    EXPECT_EQ(state["visiblePanels"], (nlohmann::json{"BottomBar"}));
}

TEST_F(InterfaceScriptTest, TapsOutsideTheTutorialsHoleOrDuringItsOpeningReachNothing) {
    for (const char* script : {"4.6 click BtnTap\n5.0 click ArsenalBtn\n", "3.6 click ArsenalBtn\n"}) {
        const nlohmann::json state = Play(6, script);
        EXPECT_FALSE(Shows(state, "ShopArsenalPanel")) << script;
    }
}

TEST_F(InterfaceScriptTest, TheMenuBarAndTheTutorialAreShownWhenTheMainSceneComesUp) {
    const nlohmann::json state = Play(4, "");
    EXPECT_EQ(state["visiblePanels"], (nlohmann::json{"BottomBar", "TutorialPanel"}));
}

} // namespace

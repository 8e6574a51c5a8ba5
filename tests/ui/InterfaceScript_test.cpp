// A first run played by a script of taps through the real program: menu bar, mode selection and
// arsenal, each tap marking its tutorial step.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "engine/platform/Application.h"
#include "support/QuietLog.h"

namespace fs = std::filesystem;

namespace {

class InterfaceScriptTest : public ::testing::Test {
protected:
    InterfaceScriptTest() {
        dir = fs::temp_directory_path() / ("precinct-uiscript-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~InterfaceScriptTest() override {
        engine::Application::Reset();
        fs::remove_all(dir);
    }

    // A first launch every time (a later launch waits longer in the loading scene).
    nlohmann::json Play(double seconds, const std::string& script) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        app::PlayOptions options;
        options.headless = true;
        options.seconds = seconds;
        options.seed = 11;
        options.adsFill = 0.0; // the interface's road with no ad in the way; tests/services play it with ads
        options.dataDir = (dir / "data").string();
        options.dumpState = (dir / "state.json").string();
        if (!script.empty()) {
            std::ofstream(dir / "script.txt") << script;
            options.script = (dir / "script.txt").string();
        }
        app::RunHeadless(options);
        std::ifstream in(dir / "state.json");
        return nlohmann::json::parse(in);
    }

    QuietLog quiet;
    fs::path dir;
};

bool Has(const nlohmann::json& list, const std::string& name) {
    for (const auto& entry : list)
        if (entry == name) return true;
    return false;
}

// The first run as a new player taps it: each tap lands in the hole the tutorial leaves.
const std::string kToArsenal = "4.6 click BtnTap\n"
                               "5.0 click BattleBtnRect\n"
                               "5.6 click ButtonStardard\n"
                               "6.2 click NextBtnSelectMode\n"
                               "6.8 click SmgBtn\n"
                               "7.4 click GunSlotBtn\n";

TEST_F(InterfaceScriptTest, TheTutorialLeadsTapsFromTheMenuThroughTheModeSelectionToTheArsenal) {
    const nlohmann::json state = Play(8, kToArsenal);
    EXPECT_TRUE(Has(state["visiblePanels"], "ShopArsenalPanel")) << state["visiblePanels"];
    EXPECT_FALSE(Has(state["visiblePanels"], "SelectGameModePanel"));
    EXPECT_TRUE(Has(state["visiblePanels"], "TutorialPanel"));
    EXPECT_EQ(state["profile"]["weaponEquips"], (nlohmann::json{1, 5})) << "the Uzi went to slot 2";
    EXPECT_EQ(state["profile"]["stepList"], (nlohmann::json{1, 1, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(state["sceneView"], "RoomTesting");
}

TEST_F(InterfaceScriptTest, TheArsenalsBattleButtonStartsTheBattle) {
    const nlohmann::json state = Play(9, kToArsenal + "8.0 click startBtnShop\n");
    EXPECT_EQ(state["sceneView"], "GamePlay");
    EXPECT_EQ(state["profile"]["stepList"][6], 1);
    EXPECT_FALSE(Has(state["visiblePanels"], "BottomBar")) << "the menu bar leaves with the arsenal";
    EXPECT_FALSE(Has(state["visiblePanels"], "ShopArsenalPanel"));
}

// Into the first battle, where the joystick and swap steps finish the tutorial and zombies come.
const std::string kFirstBattle = kToArsenal + "8.0 click startBtnShop\n"
                                              "11.0 click BtnTap\n"
                                              "11.6 click SwapBtn\n";

TEST_F(InterfaceScriptTest, AWonFirstBattleLeadsThroughNextToTheSecondLevel) {
    nlohmann::json state = Play(31, kFirstBattle + "11.7 bot strong\n");
    ASSERT_EQ(state["battle"]["totalEenemyDieInLevel"], state["battle"]["totalEnemy"]);
    EXPECT_TRUE(Has(state["visiblePanels"], "WinPanel")) << state["visiblePanels"];
    EXPECT_EQ(state["profile"]["IsComplete"], true);

    // The rating prompt stands over the result until it is answered.
    state = Play(35, kFirstBattle + "11.7 bot strong\n32 click NextBtn\n");
    EXPECT_EQ(state["profile"]["GameLevel"], 0) << "Next lies under the rating prompt";

    state = Play(35, kFirstBattle + "11.7 bot strong\n31.5 click LaterBtn\n32 click NextBtn\n");
    EXPECT_EQ(state["profile"]["GameLevel"], 1);
    EXPECT_FALSE(Has(state["visiblePanels"], "WinPanel"));
    EXPECT_TRUE(Has(state["visiblePanels"], "GamePlayPanel"));
    EXPECT_EQ(state["battle"]["totalEenemyDieInLevel"], 0) << "a fresh battle";
}

TEST_F(InterfaceScriptTest, ALostBattleOffersTheSameLevelAgainOrTheWayHome) {
    nlohmann::json state = Play(40, kFirstBattle);
    ASSERT_EQ(state["officer"]["Hp"], 0);
    EXPECT_TRUE(Has(state["visiblePanels"], "LosePanel")) << state["visiblePanels"];

    state = Play(44, kFirstBattle + "41 click TryAgainBtn\n");
    EXPECT_FALSE(Has(state["visiblePanels"], "LosePanel"));
    EXPECT_TRUE(Has(state["visiblePanels"], "GamePlayPanel"));
    EXPECT_EQ(state["profile"]["GameLevel"], 0);
    EXPECT_EQ(state["sceneView"], "GamePlay");
    EXPECT_GT(state["officer"]["Hp"], 0) << "a fresh officer";

    state = Play(44, kFirstBattle + "41 click LoseHomeBtn\n");
    EXPECT_EQ(state["sceneView"], "RoomTesting");
    EXPECT_EQ(state["visiblePanels"], (nlohmann::json{"BottomBar"}));
}

TEST_F(InterfaceScriptTest, TapsOutsideTheTutorialsHoleOrDuringItsOpeningReachNothing) {
    for (const char* script : {"4.6 click BtnTap\n5.0 click ArsenalBtn\n", "3.6 click ArsenalBtn\n"}) {
        const nlohmann::json state = Play(6, script);
        EXPECT_FALSE(Has(state["visiblePanels"], "ShopArsenalPanel")) << script;
    }
}

TEST_F(InterfaceScriptTest, TheMenuBarAndTheTutorialAreShownWhenTheMainSceneComesUp) {
    const nlohmann::json state = Play(4, "");
    EXPECT_EQ(state["visiblePanels"], (nlohmann::json{"BottomBar", "TutorialPanel"}));
}

} // namespace

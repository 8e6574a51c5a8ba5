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

TEST_F(InterfaceScriptTest, TapsLeadFromTheMenuThroughTheModeSelectionAndTheArsenalIntoABattle) {
    const std::string toArsenal = "4 click BattleBtnRect\n"
                                  "5 click ButtonStardard\n"
                                  "6 click NextBtnSelectMode\n"
                                  "7 click SmgBtn\n"
                                  "8 click GunSlotBtn\n";
    nlohmann::json state = Play(9, toArsenal);
    EXPECT_EQ(state["visiblePanels"], (nlohmann::json{"BottomBar", "ShopArsenalPanel"}));
    EXPECT_EQ(state["profile"]["weaponEquips"], (nlohmann::json{1, 5})) << "the Uzi went to slot 2";
    EXPECT_EQ(state["profile"]["stepList"], (nlohmann::json{0, 1, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(state["sceneView"], "RoomTesting");

    state = Play(10, toArsenal + "9 click startBtnShop\n");
    EXPECT_EQ(state["sceneView"], "GamePlay");
    EXPECT_EQ(state["profile"]["stepList"][6], 1);
    for (const auto& panel : state["visiblePanels"])
        EXPECT_NE(panel, "BottomBar") << "the menu bar leaves with the arsenal";
}

TEST_F(InterfaceScriptTest, TheMenuBarAloneIsShownWhenTheMainSceneComesUp) {
    const nlohmann::json state = Play(4, "");
    EXPECT_EQ(state["visiblePanels"], (nlohmann::json{"BottomBar"}));
}

} // namespace

// Headless battles of the real content, played from outside as a player would: the run starts the
// battle of --level as soon as the testing room is up and ends with the result panel on show.
#include "app/BattleAutomation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "engine/automation/Automation.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "support/QuietLog.h"

namespace fs = std::filesystem;

namespace {

class BattleAutomationTest : public ::testing::Test {
protected:
    BattleAutomationTest() {
        dir = fs::temp_directory_path() / ("precinct-battle-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~BattleAutomationTest() override {
        engine::Application::Reset();
        fs::remove_all(dir);
    }

    struct Outcome {
        engine::RunResult result;
        nlohmann::json state;
    };

    Outcome Play(const std::string& bot, const std::string& script = "", double seconds = 240.0) {
        app::PlayOptions options;
        options.headless = true;
        options.level = 1;
        options.bot = bot;
        options.seconds = seconds;  // a bound: the battle's end stops the run sooner
        options.seed = 11;
        options.dataDir = (dir / "data").string();
        options.dumpState = (dir / "state.json").string();
        if (!script.empty()) {
            options.script = (dir / "script.txt").string();
            std::ofstream(options.script) << script;
        }
        app::GameSession session(options);
        std::string error;
        EXPECT_TRUE(session.Start(error)) << error;
        while (session.Frame(engine::HeadlessDriver::kDefaultStep)) {
        }
        EXPECT_EQ(session.error(), "");
        Outcome outcome;
        outcome.result = engine::Automation::Result();
        session.Finish();
        outcome.state = nlohmann::json::parse(std::ifstream(options.dumpState));
        return outcome;
    }
    static bool Shows(const nlohmann::json& state, const std::string& panel) {
        const auto& panels = state["visiblePanels"];
        return std::find(panels.begin(), panels.end(), panel) != panels.end();
    }

    QuietLog quiet;
    fs::path dir;
};

TEST_F(BattleAutomationTest, TheBotSwitchedOnByTheScriptWinsTheFirstLevelWithTheWinPanelUp) {
    const Outcome run = Play("none", "0.5 bot medium\n");
    EXPECT_EQ(run.result.outcome, "win");
    EXPECT_EQ(run.result.level, 1);
    const int total = run.state["battle"]["totalEnemy"];
    EXPECT_GT(total, 0);
    EXPECT_EQ(run.result.kills, total);
    EXPECT_EQ(run.state["battle"]["totalEenemyDieInLevel"], total);
    EXPECT_EQ(run.state["battle"]["zombiesAlive"], 0);
    EXPECT_TRUE(Shows(run.state, "WinPanel"));
    EXPECT_GT(run.state["officer"]["Hp"].get<int>(), 0);
    EXPECT_GT(run.result.money, 100) << "every kill pays";
    EXPECT_EQ(run.state["sceneView"], "GamePlay");
}

TEST_F(BattleAutomationTest, AnOfficerWhoStandsStillLosesTheFirstLevelWithTheLosePanelUp) {
    const Outcome run = Play("none");
    EXPECT_EQ(run.result.outcome, "lose");
    EXPECT_EQ(run.result.kills, 0);
    EXPECT_EQ(run.result.hp, 0.0f);
    EXPECT_EQ(run.state["officer"]["Hp"], 0);
    EXPECT_EQ(run.state["officer"]["ammunitionCurrent"], run.state["officer"]["ammunitionTotal"]) << "he never fired";
    EXPECT_TRUE(Shows(run.state, "LosePanel"));
    EXPECT_FALSE(Shows(run.state, "WinPanel"));
}

TEST_F(BattleAutomationTest, TheInterfacesStickWalksTheOfficerForwardAndAcrossTheMap) {
    const Outcome moved = Play("none", "4 stick 1 -1\n6 stick release\n", 7.0);
    ASSERT_EQ(moved.state["sceneView"], "GamePlay");
    // He stands at the map's spawn spot, (8, 0, 80), until the stick moves him.
    const auto& to = moved.state["officer"]["position"];
    EXPECT_GT(to[2].get<float>(), 85.0f) << "right on the stick walks toward the zombies";
    EXPECT_FLOAT_EQ(to[0].get<float>(), 16.0f) << "down on the stick walks across the map, to its edge";
}

} // namespace

// Headless battles of the real content, played from outside as a player would: the run starts the
// battle of --level as soon as the testing room is up and ends with the result panel on show.
#include "app/BattleAutomation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/HeadlessRun.h"

namespace {

class BattleAutomationTest : public HeadlessRun {
protected:
    BattleAutomationTest() { seed = 11; }

    // Level 1 with the bot given; the battle's end stops the run before `seconds`.
    Outcome Play(const std::string& bot, const std::string& script = "", double seconds = 240.0) {
        app::PlayOptions options = Options(seconds, 1);
        options.bot = bot;
        return HeadlessRun::Play(options, script);
    }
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

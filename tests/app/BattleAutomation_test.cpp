// Headless battles of the real content, played from outside as a player would: the run starts the
// battle of --level as soon as the testing room is up and ends with the result panel on show.
#include "app/BattleAutomation.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "battle/GameController.h"
#include "core/SceneViewManager.h"
#include "engine/automation/Automation.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UISystem.h"
#include "player/JoystickController.h"
#include "player/Police.h"
#include "ui/FadeBackground.h"
#include "ui/UIMainManager.h"
#include "support/HeadlessRun.h"
#include "support/LiveSession.h"

namespace {

// Offers two ways to run level 1: Play goes through to the end and returns the outcome with the
// dumped state, while Live hands the frames to the test so that it can press keys in between. The
// fixed seed is shared by both.
class BattleAutomationTest : public HeadlessRun {
protected:
    BattleAutomationTest() { seed = 11; }

    // Level 1 with the bot given; the battle's end stops the run before `seconds`.
    Outcome Play(const std::string& bot, const std::string& script = "", double seconds = 240.0) {
        app::PlayOptions options = Options(seconds, 1);
        options.bot = bot;
        return HeadlessRun::Play(options, script);
    }
    // A level-1 session played frame by frame, on past the end of the battle, for keys pressed at
    // moments the test picks.
    struct Live : LiveSession {
        using LiveSession::LiveSession;
        // Frames are played after the press and again after the release, so the game sees the key
        // go down and come up at separate moments.
        void Tap(const char* key) {
            engine::Input::QueueKey(key, true);
            Run(0.1);
            engine::Input::QueueKey(key, false);
            Run(0.1);
        }
    };
    // Removes the time limit and the state dump that Options sets up for complete runs, as a live
    // test looks at the running objects directly.
    app::PlayOptions LevelOne(const std::string& bot) const {
        app::PlayOptions options = Options(0.0, 1);
        options.seconds.reset(); // the test decides when to stop
        options.dumpState.clear();
        options.bot = bot;
        return options;
    }
    // Forwarders that let the tests use these names without qualifying them, and pass InBattle
    // straight to RunUntil as a condition.
    static bool Visible(const std::string& panel) { return LiveSession::Visible(panel); }
    static bool InBattle() { return LiveSession::InBattle(); }

};

// The bot starts as none and is switched on by the script at 0.5 s, so this covers the script
// command as well as the win. The kill count is compared with the level's total from two sources,
// the run's result and the battle's state.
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

// With no bot and no script nobody gives the officer an order, so the full ammunition and zero
// kills show that he does not fight on his own.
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
    // The stick is held from 4 s to 6 s and the run ends at 7 s, leaving a second after the
    // release before the state is read.
    const Outcome moved = Play("none", "4 stick 1 -1\n6 stick release\n", 7.0);
    ASSERT_EQ(moved.state["sceneView"], "GamePlay");
    // He stands at the map's spawn spot, (8, 0, 80), until the stick moves him.
    const auto& to = moved.state["officer"]["position"];
    // The axes are swapped between stick and map: right raises z, from 80 to beyond 85, and down
    // raises x, from 8 to 16. The second value can be compared exactly because the map's edge
    // stops him there.
    EXPECT_GT(to[2].get<float>(), 85.0f) << "right on the stick walks toward the zombies";
    EXPECT_FLOAT_EQ(to[0].get<float>(), 16.0f) << "down on the stick walks across the map, to its edge";
}

// One way for a battle to end: the bot that brings it about, the outcome expected and the panel
// that shows it. The name becomes the suffix of the test's name.
struct ResultCase {
    const char* name;
    const char* bot;
    const char* outcome;
    const char* panel;
};
// GoogleTest finds this by overload when it prints a parameter, so failures show the case's name
// instead of raw bytes. Nothing in this file calls it, hence the attribute.
[[maybe_unused]] void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class BattleAutomationResult : public BattleAutomationTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(BattleAutomationResult, EscapeOverTheResultPanelOpensNoPause) {
    const ResultCase& c = GetParam();
    Live live(LevelOne(c.bot));
    // The outcome is awaited first and the panel separately, because the panel may come up some
    // time after the battle is decided. The extra second lets it settle before the key is pressed.
    ASSERT_TRUE(live.RunUntil([&] { return engine::Automation::Result().outcome == c.outcome; }, 240.0));
    ASSERT_TRUE(live.RunUntil([&] { return Visible(c.panel); }, 5.0));
    live.Run(1.0);
    live.Tap("Escape");
    live.Run(1.0);
    EXPECT_FALSE(Visible("PausePanel")) << "the pause button lies under the " << c.panel;
    // A pause that took hold without showing its panel would still be caught here through the
    // stopped clock.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Results, BattleAutomationResult,
                         ::testing::Values(ResultCase{"Win", "strong", "win", "WinPanel"},
                                           ResultCase{"Lose", "none", "lose", "LosePanel"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Presses Escape twice: once half a second into the fade, where it must do nothing, and once after
// the fade, where it must pause. The second press proves that the key works at all, so the first
// check cannot pass merely because Escape is dead.
TEST_F(BattleAutomationTest, EscapeDuringTheBattlesOpeningFadeLeavesNoBlackScreen) {
    Live live(LevelOne("none"));
    ASSERT_TRUE(live.RunUntil(InBattle, 20.0));
    live.Run(0.5);
    live.Tap("Escape");
    live.Run(3.0);
    EXPECT_FALSE(Visible("PausePanel")) << "no key presses a button while the fade covers it";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(UIMainManager::Instance()->fadeBackground->BgChangeScene->enabled()) << "the fade has cleared";
    live.Tap("Escape");
    live.Run(1.0);
    EXPECT_TRUE(Visible("PausePanel")) << "once it has, Escape pauses";
}

TEST_F(BattleAutomationTest, TheWalkingKeysAreAFingerOnTheHudsStick) {
    Live live(LevelOne("none"));
    ASSERT_TRUE(live.RunUntil(InBattle, 20.0));
    live.Run(3.0);  // past the fade
    // The controller hands out a more general player type; the cast fails the test cleanly if the
    // player is not the officer, before his members are used.
    Police* officer = dynamic_cast<Police*>(GameController::Instance()->playerController());
    ASSERT_NE(officer, nullptr);
    const float startZ = officer->transform().position().z;
    engine::Input::QueueKey("D", true);
    live.Run(0.5);
    // Asks the on-screen stick itself, not just the officer, which shows that the key goes through
    // the interface rather than moving him directly.
    EXPECT_TRUE(engine::UISystem::FindElement("Movement")->GetComponent<engine::Joystick>()->held());
    EXPECT_GT(officer->transform().position().z, startZ + 1.0f) << "D walks him toward the zombies";
    engine::Input::QueueKey("D", false);
    // The release is only queued, so a few frames must run before the stick and the officer can
    // show it.
    live.Run(0.1);
    EXPECT_FALSE(engine::UISystem::FindElement("Movement")->GetComponent<engine::Joystick>()->held());
    EXPECT_FALSE(officer->joystickController->CheckIsMoving()) << "letting go lifts the finger";
}

} // namespace

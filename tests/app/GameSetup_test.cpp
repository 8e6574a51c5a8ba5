#include "app/GameSetup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ContentDirectory.h"
#include "core/ContentLoader.h"
#include "core/SaveSystem.h"
#include "engine/log/Log.h"
#include "support/HeadlessRun.h"

namespace {

// Headless runs of the real program: content, services, loading scene, main scene.
class GameSetupTest : public HeadlessRun {
protected:
    // Plays one launch for `seconds` and returns its state dump.
    nlohmann::json Play(double seconds, const std::string& script = "", const std::string& platform = "",
                        std::optional<int> level = std::nullopt) {
        app::PlayOptions options = Options(seconds, level);
        options.platform = platform;
        const Outcome outcome = HeadlessRun::Play(options, script);
        resultLine = outcome.line;
        return outcome.state;
    }

    std::string resultLine; // of the last Play
};

TEST_F(GameSetupTest, AFirstLaunchReachesTheTestingRoomWithADefaultProfile) {
    const nlohmann::json state = Play(3.0);
    EXPECT_EQ(state["scene"], 1);
    EXPECT_EQ(state["sceneView"], "RoomTesting");
    const nlohmann::json& profile = state["profile"];
    EXPECT_EQ(profile["GameLevel"], 0);
    EXPECT_EQ(profile["Money"], 100);
    EXPECT_EQ(profile["weaponEquips"], nlohmann::json::parse("[1,0]"));
    EXPECT_EQ(profile["IsComplete"], false);
    EXPECT_EQ(profile["stepList"], nlohmann::json(std::vector<int>(9, 0)));
    EXPECT_EQ(state["ads"]["CountOpenGame"], 1);
    EXPECT_EQ(state["remoteConfig"]["inter_ad_capping_time"], 30);
}

TEST_F(GameSetupTest, TheSecondLaunchWaitsForTheAppOpenAdBeforeTheMainScene) {
    Play(1.5);
    EXPECT_EQ(Play(3.0)["scene"], 0) << "six seconds in the loading scene on the second start";
    EXPECT_EQ(Play(7.0)["scene"], 1);
}

TEST_F(GameSetupTest, TheLevelOptionPutsTheProfileOnThatLevelPastTheTutorial) {
    const nlohmann::json state = Play(3.0, "", "", 4);
    EXPECT_EQ(state["profile"]["GameLevel"], 3) << "levels count from 1 on the command line";
    EXPECT_EQ(state["profile"]["IsComplete"], true);
}

TEST_F(GameSetupTest, ScriptedPauseAndQuitReachTheApplicationManager) {
    engine::LogCapture log;
    Play(3.0, "2.0 pause\n2.5 resume\n", "android");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "---------------OnApplicationPause = True"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "---------------OnApplicationPause: First time: pause = False"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "---------------OnApplicationQuit"), 1);
}

TEST_F(GameSetupTest, ScriptedPauseHoldsADesktopClockForItsLengthAndAPhoneClockNot) {
    // Five seconds of run, two of them paused: the script and --seconds count the run's frames.
    Play(5.0, "1.0 pause\n3.0 resume\n", "linux");
    EXPECT_NE(resultLine.find(" time=3.00 "), std::string::npos) << resultLine;
    Play(5.0, "1.0 pause\n3.0 resume\n", "android");
    EXPECT_NE(resultLine.find(" time=5.00 "), std::string::npos) << resultLine;
}

TEST_F(GameSetupTest, SaveFilesWithoutAKeyOfTheirOwnUseTheKeyFromTheSettings) {
    SaveSystem::SetDefaultKey("");
    Play(0.1);
    const ContentLoadResult content = ContentLoader::Load(app::ResolveContentDirectory(""));
    ASSERT_TRUE(content.ok());
    EXPECT_EQ(SaveSystem::DefaultKey().size(), 32u);
    EXPECT_EQ(SaveSystem::DefaultKey(), content.assets->appSettings.saveSecretKey);
}

} // namespace

TEST_F(GameSetupTest, StateDumpHoldsTheSoundSwitchesAndTheMusicOfTheTestingRoom) {
    const nlohmann::json sound = Play(5.0)["sound"];
    ASSERT_TRUE(sound.is_object()) << sound;
    EXPECT_EQ(sound["sound"], true);
    EXPECT_EQ(sound["music"], true);
    EXPECT_EQ(sound["vibration"], true);
    EXPECT_EQ(sound["musicPlaying"], true);
    EXPECT_EQ(sound["musicClip"], "music_main");
}

#include "app/GameSetup.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ContentDirectory.h"
#include "app/GameSession.h"
#include "core/ContentLoader.h"
#include "core/SaveSystem.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "support/QuietLog.h"

namespace fs = std::filesystem;

namespace {

// Headless runs of the real program: content, services, loading scene, main scene.
class GameSetupTest : public ::testing::Test {
protected:
    GameSetupTest() {
        dir = fs::temp_directory_path() /
              ("precinct-setup-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~GameSetupTest() override {
        engine::Application::Reset();
        fs::remove_all(dir);
    }

    // Plays one launch for `seconds` and returns its state dump.
    nlohmann::json Play(double seconds, const std::string& script = "", const std::string& platform = "",
                        std::optional<int> level = std::nullopt) {
        app::PlayOptions options;
        options.level = level;
        options.headless = true;
        options.seconds = seconds;
        options.seed = 7;
        options.dataDir = (dir / "data").string();
        options.dumpState = (dir / "state.json").string();
        options.platform = platform;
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
        resultLine = session.Finish();
        return nlohmann::json::parse(std::ifstream(options.dumpState));
    }

    QuietLog quiet;
    fs::path dir;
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

#include "app/GameSetup.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ContentDirectory.h"
#include "core/ContentLoader.h"
#include "core/SaveSystem.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/HeadlessRun.h"
#include "ui/PanelNoInternet.h"

namespace fs = std::filesystem;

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

// SDL and the fifty libraries it brings are loaded by the first window, pad or sound: a headless
// start and battle call none of them (one that did would load them all again at every start).
TEST_F(GameSetupTest, AHeadlessStartAndBattleNeverLoadSdl) {
    if (engine::SdlLibrary::Loaded()) GTEST_SKIP() << "an earlier test of this process loaded SDL";
    const nlohmann::json state = Play(4.0, "", "", 2);
    ASSERT_EQ(state["scene"], 1);
    EXPECT_FALSE(engine::SdlLibrary::Loaded());
}

TEST_F(GameSetupTest, ScriptedPauseAndQuitReachTheApplicationManager) {
    engine::LogCapture log;
    Play(3.0, "2.0 pause\n2.5 resume\n", "android");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "---------------OnApplicationPause = True"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "---------------OnApplicationPause = False"), 1);
    // Android's start-up resume came before the main scene made the manager, so the scripted resume
    // is a return from the background, not swallowed as the start-up notice.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "---------------OnApplicationPause: First time: pause = False"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "---------------OnApplicationQuit"), 1);
}

TEST_F(GameSetupTest, ScriptedPauseHoldsADesktopClockForItsLengthAndAPhoneClockNot) {
    // Five seconds of run, two of them paused: the script and --seconds count the run's frames.
    Play(5.0, "1.0 pause\n3.0 resume\n", "linux");
    EXPECT_NE(resultLine.find(" time=3.00 "), std::string::npos) << resultLine;
    Play(5.0, "1.0 pause\n3.0 resume\n", "android");
    EXPECT_NE(resultLine.find(" time=5.00 "), std::string::npos) << resultLine;
}

struct NetworkCase {
    const char* name;
    bool closedHost;  // the remote-configuration URL names a loopback port nobody listens on
    bool offline;     // --offline
    bool panelShown;
};
[[maybe_unused]] void PrintTo(const NetworkCase& c, std::ostream* os) { *os << c.name; }

class GameSetupNetwork : public GameSetupTest, public ::testing::WithParamInterface<NetworkCase> {
protected:
    // A copy of the shipped content whose settings name `url` as the remote-configuration address.
    std::string ContentWithRemoteUrl(const std::string& url) {
        const fs::path copy = folder / "content";
        fs::copy(app::ResolveContentDirectory(""), copy, fs::copy_options::recursive);
        nlohmann::json settings = nlohmann::json::parse(std::ifstream(copy / "AppSettings.json"));
        settings["remoteConfigUrl"] = url;
        std::ofstream(copy / "AppSettings.json") << settings.dump(2);
        return copy.string();
    }
    static std::string ClosedLoopbackUrl() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);  // the port is free again: a connection to it is refused
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/ads.json";
    }
};

TEST_P(GameSetupNetwork, TheNoNetworkPanelFollowsTheConnectionTestToTheConfiguredHost) {
    const NetworkCase& c = GetParam();
    app::PlayOptions options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = (folder / "data").string();
    options.offline = c.offline;
    if (c.closedHost) options.contentDir = ContentWithRemoteUrl(ClosedLoopbackUrl());
    app::GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    for (int i = 0; i < 180; ++i) session.Frame(engine::HeadlessDriver::kDefaultStep);  // into the main scene
    const std::vector<PanelNoInternet*> panels = engine::FindObjectsOfType<PanelNoInternet>();
    ASSERT_EQ(panels.size(), 1u);
    // The connection test runs on its own thread in real time, beside frames that run much faster.
    for (int i = 0; i < 300 && c.panelShown && !panels.front()->isShow; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        session.Frame(engine::HeadlessDriver::kDefaultStep);
    }
    EXPECT_EQ(panels.front()->isShow, c.panelShown);
    EXPECT_EQ(panels.front()->_content->activeSelf(), c.panelShown);
    session.Finish();
}

INSTANTIATE_TEST_SUITE_P(Cases, GameSetupNetwork,
                         ::testing::Values(NetworkCase{"NoHostConfigured", false, false, false},
                                           NetworkCase{"Offline", false, true, true},
                                           NetworkCase{"HostRefuses", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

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

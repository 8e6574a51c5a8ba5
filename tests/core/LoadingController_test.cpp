/*
 * Runs the start-up path in a test engine: Bootstrapper::Execute brings in the services from their
 * template, scene 0 holds the LoadingController, and frames are stepped until scene 1 is active.
 * The launch cases vary two stored preferences, the count of earlier starts and the ad switch, and
 * check how long loading takes and whether the ad was asked for. The remaining tests cover the
 * lifetime of the services object and a start without its template.
 */
#include "core/LoadingController.h"

#include <gtest/gtest.h>

#include "core/Bootstrapper.h"
#include "engine/EngineFixture.h"
#include "engine/scene/Templates.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"
#include "support/TempPreferences.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

class LoadingControllerTest : public EngineTest {
protected:
    LoadingControllerTest() {
        Templates::Register("Services", [] {
            GameObject* services = GameObject::Create("Services");
            services->AddComponent<RemoteConfigControl>();
            services->AddComponent<AdsManager>();
            return services;
        });
        engine.world().RegisterScene(0, [] { GameObject::Create("Loading")->AddComponent<LoadingController>(); });
        engine.world().RegisterScene(1, [] { GameObject::Create("Main"); });
    }
    // Templates are registered through static calls and are not tied to this fixture, so they are
    // cleared here to keep "Services" from reaching a later test.
    ~LoadingControllerTest() override { Templates::Clear(); }

    // Starts the application as the session does and counts the frames until the main scene is in.
    int FramesUntilMainScene() {
        // The services are created before scene 0 loads, so they are already there when the
        // LoadingController begins.
        Bootstrapper::Execute();
        engine.world().LoadScene(0);
        // The cap of 1000 frames lies far above the longest expected wait of 362, so a main scene
        // that never loads fails the range check instead of hanging the test.
        int frames = 0;
        while (engine.world().activeScene() != 1 && frames < 1000) frames += driver.Step(1);
        return frames;
    }

    TempPreferences prefs;
};

struct LaunchCase {
    const char* name;
    int earlierStarts;  // "CountOpenGame" before this start
    int openAdSwitch;   // stored remote switch
    int firstFrame;     // the main scene is in at one of these three frames
    bool appOpenAsked;
};
[[maybe_unused]] void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class LoadingControllerLaunch : public LoadingControllerTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LoadingControllerLaunch, WaitsOneSecondOrSixThenTheAppOpenAd) {
    const LaunchCase& c = GetParam();
    prefs.store().SetInt("CountOpenGame", c.earlierStarts);
    prefs.store().SetInt("open_ad_on_off", c.openAdSwitch);
    const int frames = FramesUntilMainScene();
    EXPECT_GE(frames, c.firstFrame);
    EXPECT_LE(frames, c.firstFrame + 2);
    EXPECT_EQ(prefs.store().GetInt("CountOpenGame"), c.earlierStarts + 1);
    // A show time still at kNever means that no app-open ad was asked for during loading.
    EXPECT_EQ(AdsManager::Instance()->timeShowAOA() != AdsManager::kNever, c.appOpenAsked);
}

// At 60 frames a second, 60 frames are the one-second wait and 360 the six-second one. The long
// wait needs both an earlier start and the switch on: first_start lacks the first,
// app_open_switched_off the second.
INSTANTIATE_TEST_SUITE_P(Starts, LoadingControllerLaunch,
                         ::testing::Values(LaunchCase{"first_start", 0, 1, 60, false},   // first start of an install
                                           LaunchCase{"second_start", 1, 1, 360, true},   // second start
                                           LaunchCase{"eighth_start", 7, 1, 360, true},
                                           LaunchCase{"app_open_switched_off", 7, 0, 60, false}),
                         testsupport::CaseName()); // switched off remotely

TEST_F(LoadingControllerTest, TheServicesObjectOutlivesTheLoadingScene) {
    FramesUntilMainScene();
    driver.Step(1);
    ASSERT_NE(AdsManager::Instance(), nullptr);
    EXPECT_EQ(AdsManager::Instance()->gameObject()->sceneIndex(), GameObject::kPersistentScene);
    EXPECT_EQ(GameObject::Find("Loading"), nullptr);
}

TEST_F(LoadingControllerTest, WithoutTheServicesTemplateTheGameStillReachesTheMainScene) {
    // Removes the template that the fixture's constructor registered, so Execute has nothing to
    // create the services from.
    Templates::Clear();
    LogCapture log;
    EXPECT_EQ(Bootstrapper::Execute(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Services\""));
    engine.world().LoadScene(0);
    // The limit of 70 frames leaves a little room above the short wait of 60, so falling into the
    // long wait would fail here.
    EXPECT_TRUE(driver.RunUntil([&] { return engine.world().activeScene() == 1; }, 70));
}

} // namespace

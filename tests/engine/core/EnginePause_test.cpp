#include "engine/core/Engine.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

using engine::RuntimePlatform;

struct PauseClockCase {
    const char* name;
    RuntimePlatform platform;
    double clockAfterPause;  // seconds: half a second played, then a second paused
    double clockAfterResume; // and half a second more
    std::vector<bool> heard; // what the pause hooks hear (Android's start-up resume first)
};
[[maybe_unused]] void PrintTo(const PauseClockCase& c, std::ostream* os) { *os << c.name; }

class EnginePauseClock : public EngineTest, public ::testing::WithParamInterface<PauseClockCase> {};

TEST_P(EnginePauseClock, ADesktopAwayFromTheScreenHoldsTheClockAndAPhoneOnlyHearsThePause) {
    struct Listener : engine::Component {
        std::vector<bool> pauses;
        void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    };
    engine::Application::SetPlatform(GetParam().platform);
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
    driver.Step(30);
    engine.QueueBackground(true);
    driver.Step(60);
    EXPECT_NEAR(engine::Time::unscaledTime(), GetParam().clockAfterPause, 1e-4);
    EXPECT_NEAR(engine::Time::time(), GetParam().clockAfterPause, 1e-4);
    EXPECT_EQ(engine::Time::frameCount(), 90) << "frames go on while paused";
    engine.QueueBackground(false);
    driver.Step(30);
    EXPECT_NEAR(engine::Time::unscaledTime(), GetParam().clockAfterResume, 1e-4);
    EXPECT_EQ(listener->pauses, GetParam().heard);
}

// An advertisement over the game pauses the application as a phone's ad activity does; the game is
// still on screen, so the clock runs on (the ad counts down on it).
class EngineApplicationPause : public EngineTest {};

TEST_F(EngineApplicationPause, WithTheGameStillOnScreenTheClockRunsOn) {
    engine.QueueApplicationPause(true);
    driver.Step(30);
    EXPECT_TRUE(engine::Application::isPaused());
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.5, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Platforms, EnginePauseClock,
                         ::testing::Values(PauseClockCase{"linux", RuntimePlatform::LinuxPlayer, 0.5, 1.0, {true, false}},
                                           PauseClockCase{"windows", RuntimePlatform::WindowsPlayer, 0.5, 1.0, {true, false}},
                                           PauseClockCase{"android", RuntimePlatform::Android, 1.5, 2.0, {false, true, false}},
                                           PauseClockCase{"iphone", RuntimePlatform::IPhonePlayer, 1.5, 2.0, {true, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

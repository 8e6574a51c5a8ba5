/*
 * Checks that the component passes scaled frame time to the processes in its manager, and stops
 * doing so when useEngineTime is off.
 */
#include "framework/process/ProcessRythmer.h"

#include <memory>

#include "engine/EngineFixture.h"
#include "engine/time/Time.h"
#include "framework/process/TimedProcess.h"

using namespace engine;
using namespace Corvane::Core::Runtime::Process;

namespace {

class ProcessRythmerTest : public EngineTest {};

TEST_F(ProcessRythmerTest, RythmerAdvancesItsProcessesByScaledFrameTimeOnlyWhileUsingEngineTime) {
    auto* rythmer = GameObject::Create("Rythm")->AddComponent<ProcessRythmer>();
    auto timer = std::make_shared<TimedProcess>(100.0f);
    rythmer->Manager().LaunchProcess(timer);

    driver.Step(30);
    EXPECT_NEAR(timer->t, 30 * driver.step(), 1e-4f);

    Time::SetTimeScale(0.0f);
    driver.Step(30);
    EXPECT_NEAR(timer->t, 30 * driver.step(), 1e-4f) << "frozen at time scale 0";
    Time::SetTimeScale(1.0f);

    // The time scale is back at 1, so only this flag can keep the timer at its first 30 frames.
    rythmer->useEngineTime = false;
    driver.Step(30);
    EXPECT_NEAR(timer->t, 30 * driver.step(), 1e-4f);
}

} // namespace

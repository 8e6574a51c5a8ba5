/*
 * Checks a move defined by its speed: the journey's length divided by the speed gives its
 * duration, and the object lands exactly on the end point.
 */
#include "framework/process/TranformInterpolateProcess.h"

#include <memory>

#include "engine/EngineFixture.h"
#include "framework/process/ProcessManager.h"

using namespace engine;
using namespace Corvane::Core::Runtime::Process;

namespace {

class TranformInterpolateProcessTest : public EngineTest {};

TEST_F(TranformInterpolateProcessTest, ConstantSpeedMoveArrivesOnTheStepThatCoversTheJourney) {
    GameObject* o = GameObject::Create("Walker");
    auto p = std::make_shared<TranformInterpolateProcess>();
    // At speed 4, a step of 0.5 s covers 2 units.
    p->SetInfo(&o->transform(), {0, 0, 0}, {0, 0, 6}, 4.0f); // 1.5 s
    ProcessManager manager;
    manager.LaunchProcess(p);
    manager.UpdateProcesses(0.5f);
    EXPECT_FLOAT_EQ(o->transform().position().z, 2.0f);
    manager.UpdateProcesses(0.5f);
    EXPECT_FLOAT_EQ(o->transform().position().z, 4.0f);
    EXPECT_EQ(p->State, ProcessState::STARTED);
    // Brings the total to 1.75 s, past the 1.5 s needed; unclamped, z would reach 7.
    manager.UpdateProcesses(0.75f);
    EXPECT_FLOAT_EQ(o->transform().position().z, 6.0f) << "clamped at the end";
    EXPECT_TRUE(manager.Processes().empty());
}

TEST_F(TranformInterpolateProcessTest, AJourneyOfNoLengthEndsAtOnceOnItsPoint) {
    GameObject* o = GameObject::Create("Walker");
    auto p = std::make_shared<TranformInterpolateProcess>();
    // Start and end coincide, so there is no distance to cover. The first step must still put the
    // object on the point and finish.
    p->SetInfo(&o->transform(), {3, 0, 0}, {3, 0, 0}, 4.0f);
    ProcessManager manager;
    manager.LaunchProcess(p);
    manager.UpdateProcesses(0.1f);
    EXPECT_EQ(o->transform().position(), glm::vec3(3, 0, 0));
    EXPECT_TRUE(manager.Processes().empty());
}

} // namespace

/*
 * Checks a timed scale change that starts after a delay, and that destroying its transform cancels
 * it. A cancelled scale skips its completion callback and leaves its successor unstarted.
 */
#include "framework/process/TransformScaleProcess.h"

#include <memory>

#include "engine/EngineFixture.h"
#include "framework/process/ProcessManager.h"

using namespace engine;
using namespace Corvane::Core::Runtime::Process;

namespace {

class TransformScaleProcessTest : public EngineTest {};

TEST_F(TransformScaleProcessTest, ScaleRunsOverItsDurationAfterTheDelay) {
    GameObject* o = GameObject::Create("Grower");
    ProcessManager manager;
    auto p = std::make_shared<TransformScaleProcess>();
    p->SetInfo(&o->transform(), glm::vec3(1), glm::vec3(3), 1.0f, 0.5f);
    manager.LaunchProcess(p);
    manager.UpdateProcesses(0.5f); // the delay
    EXPECT_EQ(o->transform().localScale(), glm::vec3(1));
    // Half of the one-second duration takes the scale from 1 halfway to 3, which is 2.
    manager.UpdateProcesses(0.5f);
    EXPECT_EQ(o->transform().localScale(), glm::vec3(2));
    manager.UpdateProcesses(0.5f);
    EXPECT_EQ(o->transform().localScale(), glm::vec3(3));
    EXPECT_TRUE(manager.Processes().empty());
}

TEST_F(TransformScaleProcessTest, ScaleOfADestroyedTransformCancelsWithoutItsCallbackOrSuccessors) {
    GameObject* o = GameObject::Create("Grower");
    ProcessManager manager;
    auto p = std::make_shared<TransformScaleProcess>();
    bool completed = false;
    p->SetInfo(&o->transform(), glm::vec3(1), glm::vec3(3), 1.0f, 0.0f, {}, [&] { completed = true; });
    auto next = std::make_shared<TransformScaleProcess>();
    p->Attach(next);
    manager.LaunchProcess(p);
    // Gets the scale under way first, so the transform disappears in the middle of it.
    manager.UpdateProcesses(0.25f);
    Destroy(o);
    driver.Step(1);

    LogCapture log;
    manager.UpdateProcesses(0.25f);
    EXPECT_EQ(p->State, ProcessState::CANCELLED);
    EXPECT_TRUE(manager.Processes().empty());
    // Another full second would complete the scale if it still ran, and gives a wrongly launched
    // successor the chance to leave CREATED.
    manager.UpdateProcesses(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(next->State, ProcessState::CREATED);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "count down Cancel"));
}

} // namespace

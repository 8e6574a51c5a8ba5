/*
 * Checks processes that move a value toward an end at a given speed rather than over a given
 * duration. A step adds speed times step length, stops on the end instead of passing it, and the
 * process finishes once the value is within a tolerance of the end. The tests collect the reported
 * values, first for the plain process and then for one that writes the x position of a transform.
 */
#include "framework/process/LinearInterpolateProcess.h"

#include <memory>
#include <vector>

#include "engine/EngineFixture.h"
#include "framework/process/ProcessManager.h"
#include "framework/process/TransformMoveXProcess.h"

using namespace engine;
using namespace Corvane::Core::Runtime::Process;

namespace {

// Runs the process in a manager of its own until the list is empty; maxSteps bounds the loop if it
// never finishes. The callback added here refers to the local vector, so the process must not
// report again after the return.
std::vector<float> RunToEnd(const std::shared_ptr<LinearInterpolateProcess>& p, float dt, int maxSteps = 100) {
    std::vector<float> reports;
    p->TimeUpdateCallback.Add([&](float v) { reports.push_back(v); });
    ProcessManager manager;
    manager.LaunchProcess(p);
    for (int i = 0; i < maxSteps && !manager.Processes().empty(); ++i) manager.UpdateProcesses(dt);
    return reports;
}

TEST(LinearInterpolate, ReportsEachStepUntilWithinEpsilonThenTheEndOnceMore) {
    // Speed 2 at 0.25 s per step moves 0.5 each time, giving 0.5 and 1.0. The end is then reported
    // once more on finishing.
    auto p = std::make_shared<LinearInterpolateProcess>(0.0f, 1.0f, 2.0f, 0.1f);
    const std::vector<float> reports = RunToEnd(p, 0.25f);
    EXPECT_EQ(reports, (std::vector<float>{0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(p->State, ProcessState::TERMINATED);
}

TEST(LinearInterpolate, AStepThatWouldPassTheEndStopsOnIt) {
    // One step would move 100 * 0.1 = 10, ten times the distance.
    auto p = std::make_shared<LinearInterpolateProcess>(0.0f, 1.0f, 100.0f, 0.01f);
    const std::vector<float> reports = RunToEnd(p, 0.1f);
    EXPECT_EQ(reports, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(p->State, ProcessState::TERMINATED);
}

class LinearInterpolateProcessTest : public EngineTest {};

TEST_F(LinearInterpolateProcessTest, MoveXTurnsItsSpeedTowardTheEndAndKeepsHeightAndDepth) {
    GameObject* o = GameObject::Create("Slider");
    o->transform().SetPosition({0, 2, 7});
    auto p = std::make_shared<TransformMoveXProcess>(&o->transform(), 0.0f, 10.0f, 3.0f);
    // Replaces the range given to the constructor. The end, 1, now lies below the start, 5, so the
    // speed of 3 must turn negative.
    p->SetInfo(5.0f, 1.0f);
    EXPECT_EQ(p->speed, -3.0f);

    std::vector<float> xs;
    p->TimeUpdateCallback.Add([&](float) { xs.push_back(o->transform().position().x); });
    ProcessManager manager;
    manager.LaunchProcess(p);
    int steps = 0;
    while (!manager.Processes().empty() && steps < 100) {
        manager.UpdateProcesses(0.5f);
        ++steps;
    }
    // 5 -> 3.5 -> 2 -> 1 (the third step would pass 1), then within 0.2: ends, reporting 1 again.
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_FLOAT_EQ(xs[0], 3.5f);
    EXPECT_FLOAT_EQ(xs[1], 2.0f);
    EXPECT_FLOAT_EQ(xs[2], 1.0f);
    EXPECT_FLOAT_EQ(xs[3], 1.0f);
    EXPECT_EQ(o->transform().position(), glm::vec3(1, 2, 7));

    o->transform().SetPosition({4, 2, 7});
    // Reset takes both the start and the current value from where the transform is now, not from
    // the earlier range.
    p->Reset();
    EXPECT_EQ(p->Current, 4.0f);
    EXPECT_EQ(p->start, 4.0f);
}

TEST_F(LinearInterpolateProcessTest, MoveXInSmallStepsStopsOnceWithinTwoTenthsOfTheEnd) {
    GameObject* o = GameObject::Create("Slider");
    auto p = std::make_shared<TransformMoveXProcess>(&o->transform(), 0.0f, 0.0f, 3.0f);
    p->SetInfo(5.0f, 1.0f);
    std::vector<float> reports = RunToEnd(p, 0.1f);
    ASSERT_GE(reports.size(), 2u);
    // The last report is the end itself, so the one before it is the last value reached by moving.
    // At 0.3 per step from 5 that is 1.1, within 0.2 of the end, while the value before it, 1.4,
    // is still outside.
    const float lastStep = reports[reports.size() - 2];
    EXPECT_LE(lastStep - 1.0f, 0.2f + 1e-4f);
    EXPECT_GT(reports[reports.size() - 3] - 1.0f, 0.2f) << "it did not stop earlier";
    EXPECT_EQ(reports.back(), 1.0f);
    EXPECT_FLOAT_EQ(o->transform().position().x, 1.0f);
}

} // namespace

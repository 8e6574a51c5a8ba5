/*
 * Checks a timed move of a transform with optional delay, easing and completion callback, in world
 * or local space. The tests follow the position step by step, reuse one process through a memory
 * pool, and destroy the transform while its process is still listed. In that last case the process
 * keeps computing values and completes, unlike TransformScaleProcess, which cancels.
 */
#include "framework/process/TransformInterpolateProcess.h"

#include <memory>
#include <vector>

#include "engine/EngineFixture.h"
#include "framework/pool/MemoryPool.h"
#include "framework/process/ProcessManager.h"

using namespace engine;
using namespace Corvane::Core::Runtime::Process;
using Corvane::Core::Runtime::Pool::MemoryPool;

namespace {

class TransformInterpolateTest : public EngineTest {
protected:
    GameObject* mover = GameObject::Create("Mover");
    ProcessManager manager;
};

TEST_F(TransformInterpolateTest, DelayedMoveAdvancesStepByStepAndEndsExactlyBeforeItsCallback) {
    auto p = std::make_shared<TransformInterpolateProcess>();
    float xAtCallback = -1;
    // World space, one second long after a delay of half a second. The empty easing must give even
    // progress.
    p->SetInfo(&mover->transform(), {0, 0, 0}, {10, 0, 0}, 1.0f, true, 0.5f, {},
               [&] { xAtCallback = mover->transform().position().x; });
    manager.LaunchProcess(p);

    std::vector<float> xs;
    std::vector<ProcessState> states;
    for (int step = 0; step < 6; ++step) {
        manager.UpdateProcesses(0.25f);
        xs.push_back(mover->transform().position().x);
        states.push_back(p->State);
    }
    // Two steps of 0.25 s use up the delay. Each later one covers a quarter of the ten units, 2.5,
    // and the sixth lands on 10.
    EXPECT_EQ(xs, (std::vector<float>{0, 0, 2.5f, 5, 7.5f, 10}));
    EXPECT_FALSE(p->isDelaying);
    EXPECT_EQ(states[4], ProcessState::STARTED);
    EXPECT_EQ(states[5], ProcessState::TERMINATED);
    EXPECT_EQ(xAtCallback, 10.0f) << "the end value is applied before the callback";
    EXPECT_TRUE(manager.Processes().empty());
}

TEST_F(TransformInterpolateTest, LocalMovesFollowTheParentAndEasingShapesTheWay) {
    GameObject* parent = GameObject::Create("Parent");
    // The offset shows up in the world position only, so the checks can tell a local move from a
    // world one.
    parent->transform().SetPosition({100, 0, 0});
    mover->transform().SetParent(&parent->transform(), false);

    auto p = std::make_shared<TransformInterpolateProcess>();
    p->SetInfo(&mover->transform(), {0, 0, 0}, {0, 4, 0}, 1.0f, false, 0.0f, Easing::InQuad);
    manager.LaunchProcess(p);
    // InQuad turns 0.5 into 0.25, and a quarter of 4 units is 1.
    manager.UpdateProcesses(0.5f);
    EXPECT_FLOAT_EQ(mover->transform().localPosition().y, 1.0f) << "half the time, a quarter of the way";
    EXPECT_FLOAT_EQ(mover->transform().position().x, 100.0f);
    manager.UpdateProcesses(0.5f);
    EXPECT_FLOAT_EQ(mover->transform().localPosition().y, 4.0f);
}

TEST_F(TransformInterpolateTest, ARecycledProcessStartsAfreshWithoutOldSuccessors) {
    MemoryPool<TransformInterpolateProcess> pool(1);
    auto p = pool.Get();
    p->SetInfo(&mover->transform(), {0, 0, 0}, {1, 0, 0}, 1.0f);
    p->Attach(std::make_shared<TransformInterpolateProcess>());
    manager.LaunchProcess(p);
    manager.UpdateProcesses(0.5f);
    // The manager still lists the process at this point, so the test takes no further steps with
    // it.
    pool.Free(p);
    EXPECT_EQ(p->t, 0.0f) << "Reset rewinds";

    auto again = pool.Get();
    // The pool must hand back the same object; otherwise the checks after it would say nothing
    // about reuse.
    ASSERT_EQ(again, p);
    again->SetInfo(&mover->transform(), {0, 0, 0}, {0, 0, 8}, 2.0f);
    // A successor left from the earlier use would be launched when the new move ends.
    EXPECT_TRUE(again->Attached.empty());
}

TEST_F(TransformInterpolateTest, ADestroyedTransformIsLeftAloneAndTheProcessStillEnds) {
    auto p = std::make_shared<TransformInterpolateProcess>();
    bool completed = false;
    p->SetInfo(&mover->transform(), {0, 0, 0}, {10, 0, 0}, 0.5f, true, 0.0f, {}, [&] { completed = true; });
    manager.LaunchProcess(p);
    Destroy(mover);
    driver.Step(1);
    manager.UpdateProcesses(0.25f);
    manager.UpdateProcesses(0.25f);
    EXPECT_TRUE(completed);
    // The computed value still reaches the end although there is no transform left to receive it.
    EXPECT_EQ(p->curVector3.x, 10.0f);
}

} // namespace

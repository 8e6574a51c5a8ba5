/*
 * Checks the shared wait objects by running routines on a component and looking at when they
 * resume. Each routine writes its result through a reference to a local of the test, which steps
 * the driver and then reads it. Timed waits are measured by the game clock, the frame wait by the
 * frame counter.
 */
#include "framework/utils/WaitUtils.h"

#include <type_traits>

#include "engine/EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;
using Corvane::Core::Runtime::Utils::WaitUtils;

namespace {

// Shared waits are plain values: awaiting one copies it and allocates nothing.
static_assert(std::is_trivially_copyable_v<decltype(WaitUtils::Wait1Sec)>);
static_assert(std::is_trivially_copyable_v<decltype(WaitUtils::WaitForFrame)>);

class Waiter : public Component {};

// resumedAt is written after the wait, so the caller's variable has to outlive the routine. The
// wait is passed by value and so is kept in the coroutine's own frame.
Routine WaitThenNote(Wait wait, double& resumedAt) {
    co_await wait;
    resumedAt = Time::time();
}

struct WaitCase {
    const char* name;
    Wait wait;
    double seconds;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// dumping its bytes.
[[maybe_unused]] void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class SharedWaits : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SharedWaits, ResumeAtTheFirstFrameAtOrPastTheirTime) {
    const WaitCase& c = GetParam();
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    // -1 means not resumed yet; a clock reading of zero or more ends RunUntil.
    double resumedAt = -1;
    waiter->StartRoutine(WaitThenNote(c.wait, resumedAt));
    driver.RunUntil([&] { return resumedAt >= 0; }, 1000);
    EXPECT_GE(resumedAt, c.seconds - 1e-6);
    // A wait can end only on a frame, so it may be late by up to one step. Both bounds compare the
    // clock itself with the wait, which needs the routine to start at time zero.
    EXPECT_LT(resumedAt, c.seconds + driver.step() + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Utils, SharedWaits,
                         ::testing::Values(WaitCase{"Wait1p3Sec_is_1_333", WaitUtils::Wait1p3Sec, 1.333},
                                           WaitCase{"Wait0p66Sec_is_0_667", WaitUtils::Wait0p66Sec, 0.667},
                                           WaitCase{"Wait0p25Secs", WaitUtils::Wait0p25Secs, 0.25},
                                           WaitCase{"Wait3Secs", WaitUtils::Wait3Secs, 3.0},
                                           WaitCase{"Text_is_0_08", WaitUtils::Text, 0.08}),
                         [](const auto& info) { return std::string(info.param.name); });

Routine WaitFrameThenCount(int& resumes, std::int64_t& frame) {
    co_await WaitUtils::WaitForFrame;
    ++resumes;
    frame = Time::frameCount();
}

class WaitForFrameTest : public EngineTest {};

TEST_F(WaitForFrameTest, WaitForFrameResumesAtTheEndOfTheSameFrame) {
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    driver.Step(1);
    int resumes = 0;
    std::int64_t frame = -1;
    waiter->StartRoutine(WaitFrameThenCount(resumes, frame));
    // This single step has to finish the wait: a resume one frame later would leave resumes at 0
    // and frame at -1.
    driver.Step(1);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(frame, Time::frameCount());
}

} // namespace

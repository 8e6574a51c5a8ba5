/*
 * Checks a process that counts down in whole seconds, run through a ProcessManager that the tests
 * step by hand. Two times are kept apart: the step lengths passed to UpdateProcesses drive the
 * ticks, while the engine's monotonic clock, replaced here by a plain variable, measures how long
 * a pause lasted. Each reported number lands in one vector, so the tests compare whole sequences
 * and also see when nothing was reported.
 */
#include "framework/process/CountDownProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/MonotonicClock.h"
#include "framework/process/ProcessManager.h"
#include "support/CaseName.h"

using namespace Corvane::Core::Runtime::Process;

namespace {

// Drives the unbiased clock by hand so pauses can span any number of seconds.
class CountDownTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MonotonicClock::SetSource([this] { return clock; });
    }
    // The source set above holds a pointer to this fixture, so it has to be replaced before the
    // fixture is destroyed.
    void TearDown() override { engine::MonotonicClock::SetSource({}); }

    std::shared_ptr<CountDownProcess> Launch(int start, int end) {
        auto p = std::make_shared<CountDownProcess>(start, end);
        // Added before the launch, because launching already reports the start value.
        p->TimeUpdateCallback.Add([this](int n) { reports.push_back(n); });
        manager.LaunchProcess(p);
        return p;
    }
    void Run(float seconds, float step) {
        // The small slack keeps rounding in the summed float from adding one step too many.
        for (float t = 0; t < seconds - 1e-4f; t += step) manager.UpdateProcesses(step);
    }

    double clock = 1000.0;
    ProcessManager manager;
    std::vector<int> reports;
};

} // namespace

TEST_F(CountDownTest, FromFiveToZeroReportsEverySecondAndEndsAfterZero) {
    auto p = Launch(5, 0);
    EXPECT_EQ(reports, std::vector<int>{5});

    Run(4.5f, 0.5f);
    EXPECT_EQ(reports, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(p->State, ProcessState::STARTED);

    Run(0.5f, 0.5f);
    EXPECT_EQ(reports, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(p->State, ProcessState::TERMINATED);
    EXPECT_TRUE(manager.Processes().empty());
}

TEST_F(CountDownTest, ExcessOverASecondIsDropped) {
    Launch(5, 0);
    Run(3.0f, 0.75f); // ticks at 1.5 s and 3.0 s of steps, not at 1, 2 and 3
    // Two steps add up to 1.5 s, which counts as one tick and loses the spare 0.5 s. Carrying it
    // over would give a third tick and a report of 2.
    EXPECT_EQ(reports, (std::vector<int>{5, 4, 3}));
}

struct PauseCase {
    const char* name;
    double secondsAway;
    int expectedCurrent;
    bool terminated;
};
[[maybe_unused]] void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class CountDownPauseTest : public CountDownTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(CountDownPauseTest, ResumeSubtractsTheWholeSecondsSpentPausedWithoutReporting) {
    const PauseCase c = GetParam();
    auto p = Launch(10, 0);
    manager.PauseProcesses(true);
    // Only the clock moves here and no step runs, so a changed count can come from the resume
    // alone.
    clock += c.secondsAway;
    manager.PauseProcesses(false);

    EXPECT_EQ(p->Current, c.expectedCurrent);
    EXPECT_EQ(p->State == ProcessState::TERMINATED, c.terminated);
    EXPECT_EQ(reports, std::vector<int>{10});
    // A process ended by the resume stays listed until this step. For the others 0.1 s is too
    // short to cause a tick.
    manager.UpdateProcesses(0.1f);
    EXPECT_EQ(manager.Processes().empty(), c.terminated);
}

INSTANTIATE_TEST_SUITE_P(Jumps, CountDownPauseTest,
                         ::testing::Values(PauseCase{"three_seconds_away", 3.0, 7, false},  // three whole seconds
                                           PauseCase{"straight_back", 0.0, 10, false}, // straight back
                                           PauseCase{"exactly_to_the_end", 10.0, 0, true},  // exactly to the end
                                           PauseCase{"past_the_end_clamped", 20.0, 0, true}),
                         testsupport::CaseName()); // past the end: clamped

TEST_F(CountDownTest, ResumeWithoutAPauseChangesNothing) {
    auto p = Launch(10, 0);
    // Far more than the ten seconds left, so taking this time off without a recorded pause would
    // end the count.
    clock += 500;
    manager.PauseProcesses(false); // launched while the application was already in the background
    EXPECT_EQ(p->Current, 10);
    EXPECT_EQ(p->State, ProcessState::STARTED);
}

TEST_F(CountDownTest, CountThatStartsAtItsEndEndsWithoutGoingPastIt) {
    auto p = std::make_shared<CountDownProcess>(); // 0 to 0
    p->TimeUpdateCallback.Add([this](int n) { reports.push_back(n); });
    manager.LaunchProcess(p);
    Run(2.0f, 0.5f);
    EXPECT_EQ(reports, std::vector<int>{0});
    EXPECT_EQ(p->Current, 0);
    EXPECT_TRUE(manager.Processes().empty());
}

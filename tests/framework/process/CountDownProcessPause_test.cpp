/*
 * Checks a countdown that reports each whole number through a callback while a process manager
 * advances it, and how it behaves while paused on different platforms. The parameterised test
 * replaces the monotonic clock's source and the platform, both static, and restores them
 * afterwards. Each test adds its callback before launching the process, so the starting number is
 * recorded too.
 */
#include "framework/process/CountDownProcessPause.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/MonotonicClock.h"
#include "framework/process/ProcessManager.h"

using namespace Corvane::Core::Runtime::Process;
using engine::RuntimePlatform;

namespace {

struct PausePlatformCase {
    const char* name;
    RuntimePlatform platform;
    std::vector<int> reportsAfterPausedSteps;
};
[[maybe_unused]] void PrintTo(const PausePlatformCase& c, std::ostream* os) { *os << c.name; }

class PauseFlag : public ::testing::TestWithParam<PausePlatformCase> {
protected:
    void SetUp() override { engine::MonotonicClock::SetSource([this] { return clock; }); }
    void TearDown() override {
        // The source set above captures this fixture, so it has to be removed before the fixture
        // is destroyed.
        engine::MonotonicClock::SetSource({});
        engine::Application::Reset();
    }
    double clock = 500.0;
};

// A pause never jumps in real time; the flag holds the count only on iPhone.
TEST_P(PauseFlag, HoldsTheCountOnlyWhereThePlatformSaysSo) {
    const PausePlatformCase& c = GetParam();
    engine::Application::SetPlatform(c.platform);
    auto p = std::make_shared<CountDownProcessPause>(5, 0);
    std::vector<int> reports;
    p->TimeUpdateCallback.Add([&](int n) { reports.push_back(n); });
    ProcessManager manager;
    manager.LaunchProcess(p);
    manager.UpdateProcesses(1.0f);

    manager.PauseProcesses(true);
    // A minute of real time passes during the pause. If the countdown took its time from the
    // clock, the numbers would jump.
    clock += 60.0;
    manager.UpdateProcesses(1.0f);
    manager.UpdateProcesses(1.0f);
    manager.PauseProcesses(false);
    // One second before the pause gives 5 and 4. The two paused steps add nothing on iPhone, while
    // elsewhere they add 3 and 2.
    EXPECT_EQ(reports, c.reportsAfterPausedSteps);

    manager.UpdateProcesses(1.0f);
    // One more second gives 3 on iPhone and 1 on the other platforms.
    EXPECT_EQ(reports.back(), c.reportsAfterPausedSteps.back() - 1) << "counts on after the resume, no jump";
}

INSTANTIATE_TEST_SUITE_P(Platforms, PauseFlag,
                         ::testing::Values(PausePlatformCase{"iPhone", RuntimePlatform::IPhonePlayer, {5, 4}},
                                           PausePlatformCase{"Android", RuntimePlatform::Android, {5, 4, 3, 2}},
                                           PausePlatformCase{"Linux", RuntimePlatform::LinuxPlayer, {5, 4, 3, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CountDownProcessPause, CountsFromStartToEndAndEndsAfterReportingTheEnd) {
    auto p = std::make_shared<CountDownProcessPause>(2, 0);
    std::vector<int> reports;
    p->TimeUpdateCallback.Add([&](int n) { reports.push_back(n); });
    ProcessManager manager;
    manager.LaunchProcess(p);
    // Eight half-second steps make 4 s, twice what the count from 2 needs, so the extra steps show
    // that nothing is reported after 0.
    for (int i = 0; i < 8; ++i) manager.UpdateProcesses(0.5f);
    EXPECT_EQ(reports, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(p->State, ProcessState::TERMINATED);
    // The manager drops the finished process by itself; the test's own pointer keeps it alive for
    // the state check.
    EXPECT_TRUE(manager.Processes().empty());
}

} // namespace

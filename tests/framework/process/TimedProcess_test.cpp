/*
 * Checks how a process of fixed duration reports its elapsed portion, using a subclass that
 * records it at every report.
 */
#include "framework/process/TimedProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/process/ProcessManager.h"

using namespace Corvane::Core::Runtime::Process;

namespace {
class PortionRecorder : public TimedProcess {
public:
    using TimedProcess::TimedProcess;
    // Reads the portion inside the hook, so the record holds what a subclass sees at that moment.
    void TimeUpdated() override { portions.push_back(TimePortion()); }
    std::vector<float> portions;
};
} // namespace

TEST(TimedProcess, ReportsEachStepAndTheExactEndValueOnce) {
    ProcessManager manager;
    auto p = std::make_shared<PortionRecorder>(1.0f);
    manager.LaunchProcess(p);
    for (int i = 0; i < 4; ++i) manager.UpdateProcesses(0.3f);

    // 0.3, 0.6, 0.9, then the step reaching 1.2 ends it without its own report; the end reports 1.
    ASSERT_EQ(p->portions.size(), 4u);
    EXPECT_NEAR(p->portions[2], 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(p->portions[3], 1.0f);
    EXPECT_TRUE(manager.Processes().empty());
}

TEST(TimedProcess, ZeroDurationEndsOnFirstStepWithFullPortion) {
    ProcessManager manager;
    auto p = std::make_shared<PortionRecorder>(0.0f);
    manager.LaunchProcess(p);
    // No time passes and the duration is zero, yet the portion must come out as 1 rather than as
    // zero divided by zero.
    manager.UpdateProcesses(0.0f);
    EXPECT_EQ(p->portions, std::vector<float>{1.0f});
}

/*
 * Pins down the order in which ProcessManager begins, updates, pauses, ends and removes processes.
 * Scripted processes write their hooks to one log in the fixture, and lambdas let a test
 * terminate, cancel or launch something from inside a hook. Comparing the whole log shows the
 * order and also that nothing extra ran. Several tests clear the log after launching, because a
 * launch already records OnBegin.
 */
#include "framework/process/ProcessManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"

using namespace Corvane::Core::Runtime::Process;

namespace {

// Records every hook as "name.hook"; behaviour on Update is set per test.
class ScriptedProcess : public Process {
public:
    ScriptedProcess(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void Update(float) override {
        // Logged before the scripted action, so whatever the action triggers appears after the
        // update that caused it.
        log.push_back(name + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void Pause(bool isPause) override { log.push_back(name + (isPause ? ".Pause" : ".Resume")); }
    void OnBegin() override { log.push_back(name + ".OnBegin"); }
    void OnTerminate() override {
        log.push_back(name + ".OnTerminate");
        if (onTerminate) onTerminate(*this);
    }

    std::string name;
    // Refers to the fixture's log, so entries of several processes interleave in call order.
    std::vector<std::string>& log;
    std::function<void(ScriptedProcess&)> onUpdate;
    std::function<void(ScriptedProcess&)> onTerminate;
};

class ProcessManagerTest : public ::testing::Test {
protected:
    // The echo setting is global, so TearDown turns it on again for tests in other fixtures.
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }

    std::shared_ptr<ScriptedProcess> Make(const std::string& name) {
        return std::make_shared<ScriptedProcess>(name, log);
    }
    bool Listed(const ProcessPtr& p) const {
        for (const auto& q : manager.Processes())
            if (q == p) return true;
        return false;
    }

    ProcessManager manager;
    std::vector<std::string> log;
};

} // namespace

TEST_F(ProcessManagerTest, TerminatingProcessEndsInItsStepAndSuccessorsStartAtTheEndOfIt) {
    auto first = Make("A");
    auto second = Make("B");
    auto third = Make("C");
    first->Attach(second);
    first->Attach(third);
    first->onUpdate = [](ScriptedProcess& p) { p.Terminate(); };
    first->TerminateCallback.Add([this] { log.push_back("A.callback"); });

    manager.LaunchProcess(first);
    log.clear();
    manager.UpdateProcesses(0.1f);

    // The end hook comes first, then the callback, then the successors in the order they were
    // attached. These begin in this step but get their first update only in the next one, unlike a
    // process launched from within an update.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Update", "A.OnTerminate", "A.callback", "B.OnBegin", "C.OnBegin"}));
    EXPECT_FALSE(Listed(first));
    EXPECT_EQ(second->State, ProcessState::STARTED);

    log.clear();
    manager.UpdateProcesses(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"B.Update", "C.Update"}));
}

TEST_F(ProcessManagerTest, CancelledProcessLeavesWithoutEndHookCallbackOrSuccessors) {
    auto cancelled = Make("A");
    auto successor = Make("B");
    cancelled->Attach(successor);
    cancelled->onUpdate = [](ScriptedProcess& p) { p.Cancel(); };
    bool called = false;
    cancelled->TerminateCallback.Add([&] { called = true; });

    engine::LogCapture capture;
    manager.LaunchProcess(cancelled);
    manager.UpdateProcesses(0.1f);
    // A second step, to show that neither a late end hook nor a successor follows.
    manager.UpdateProcesses(0.1f);

    EXPECT_EQ(log, (std::vector<std::string>{"A.OnBegin", "A.Update"}));
    EXPECT_FALSE(called);
    EXPECT_TRUE(manager.Processes().empty());
    EXPECT_EQ(successor->State, ProcessState::CREATED);
    // The wording is the same for other kinds of process; this one counts nothing down.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "count down Cancel"));
}

TEST_F(ProcessManagerTest, PauseSkipsProcessesAlreadyEndedInTheList) {
    auto running = Make("A");
    auto terminated = Make("B");
    auto cancelled = Make("C");
    for (const auto& p : {running, terminated, cancelled}) manager.LaunchProcess(p);
    // Both are ended after the launch and without a step in between, which leaves them in the list
    // while the manager pauses and resumes.
    terminated->Terminate(); // ended between steps: still listed until its next Update
    cancelled->Cancel();
    log.clear();

    manager.PauseProcesses(true);
    manager.PauseProcesses(false);

    EXPECT_EQ(log, (std::vector<std::string>{"A.Pause", "A.Resume"}));
}

TEST_F(ProcessManagerTest, ProcessLaunchedDuringAStepIsUpdatedInThatStep) {
    auto launcher = Make("A");
    auto late = Make("B");
    launcher->onUpdate = [&](ScriptedProcess&) {
        // The state check launches B only once, however often A is updated.
        if (late->State == ProcessState::CREATED) manager.LaunchProcess(late);
    };
    manager.LaunchProcess(launcher);
    log.clear();

    manager.UpdateProcesses(0.1f);

    // The walk reaches entries appended while it is running, so B begins and is updated before the
    // step returns.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Update", "B.OnBegin", "B.Update"}));
}

TEST_F(ProcessManagerTest, EndHookThatRestartsTheProcessKeepsItListedButStillLaunchesSuccessors) {
    auto revived = Make("A");
    auto successor = Make("B");
    revived->Attach(successor);
    revived->onUpdate = [](ScriptedProcess& p) { p.Terminate(); };
    // Puts the state back while the process is ending. Whether it stays listed depends on the
    // state left after this hook, whereas its successors are launched regardless.
    revived->onTerminate = [](ScriptedProcess& p) { p.State = ProcessState::STARTED; };
    manager.LaunchProcess(revived);

    // Just one step, since the update script would terminate A again in the next.
    manager.UpdateProcesses(0.1f);

    EXPECT_TRUE(Listed(revived));
    EXPECT_TRUE(Listed(successor));
}

TEST_F(ProcessManagerTest, TerminatingARunningProcessFromOutsideEndsItOnceAndRemovesIt) {
    auto p = Make("A");
    auto successor = Make("B");
    p->Attach(successor);
    p->TerminateCallback.Add([this] { log.push_back("A.callback"); });
    manager.LaunchProcess(p);
    log.clear();
    manager.TerminateProcess(p);
    EXPECT_TRUE(Listed(p)); // removal waits for the list update
    // The step before the removal neither updates nor ends it again.
    manager.UpdateProcesses(0.1f);
    EXPECT_FALSE(Listed(p));
    EXPECT_EQ(p->State, ProcessState::TERMINATED);
    // The log was not cleared after TerminateProcess, so a second ending during the step would
    // show up as repeated entries.
    EXPECT_EQ(log, (std::vector<std::string>{"A.OnTerminate", "A.callback", "B.OnBegin"}));
    log.clear();
    manager.UpdateProcesses(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"B.Update"})) << "one successor, started once";
}

TEST_F(ProcessManagerTest, CancellingARunningProcessFromOutsideRemovesItBeforeItsNextUpdate) {
    auto p = Make("A");
    manager.LaunchProcess(p);
    log.clear();
    manager.CancelProcess(p);
    manager.UpdateProcesses(0.1f);
    // Neither an update nor an end hook may appear: cancelling drops the process silently as far
    // as its hooks go.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Listed(p));
}

TEST_F(ProcessManagerTest, ProcessesRunInLaunchOrderAndLaunchingTwiceRunsTwice) {
    auto a = Make("A");
    auto b = Make("B");
    manager.LaunchProcess(a);
    manager.LaunchProcess(b);
    manager.LaunchProcess(a);
    log.clear();
    manager.UpdateProcesses(0.1f);
    // The list does not filter duplicates. A process launched twice receives each step twice, so
    // one that adds up time would advance at double rate.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Update", "B.Update", "A.Update"}));
}

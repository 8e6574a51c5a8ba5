#pragma once
// Runs processes cooperatively, one step per frame.
//
// Order within UpdateProcesses(dt):
//   1. every listed process, in launch order, gets Update(dt); a process launched during the step
//      is appended and reached in the same step;
//   2. right after its Update, a process found TERMINATED is ended (OnTerminate, TerminateCallback,
//      queued for removal, successors queued for launch); one found CANCELLED is queued for removal;
//   3. removals are applied, then queued successors are launched (OnBegin now, first Update next step).
// A process ended (TerminateProcess) or cancelled (CancelProcess) from outside between steps is
// skipped by the next step, which removes it: its end hook, callback and successors run once.
// A hook or callback that sets a state other than TERMINATED while the process is being ended keeps
// it in the list (its successors are launched regardless).
#include <vector>

#include "framework/process/Process.h"

namespace Corvane::Core::Runtime::Process {

class ProcessManager {
public:
    ProcessManager();

    // Appends p, marks it STARTED and calls OnBegin. Launching a process twice runs it twice per step.
    void LaunchProcess(ProcessPtr p);
    void UpdateProcesses(float dt);
    // Pause(isPause) on every listed process that is neither TERMINATED nor CANCELLED.
    void PauseProcesses(bool isPause);
    // Ends p now (marking it TERMINATED first if it was not); it leaves the list at the next UpdateProcessList.
    void TerminateProcess(const ProcessPtr& p);
    // Queues p for removal without calling any of its hooks.
    void CancelProcess(const ProcessPtr& p);
    // Applies the queued removals (first occurrence of each), then launches the queued successors.
    void UpdateProcessList();

    const std::vector<ProcessPtr>& Processes() const { return processes; }

private:
    // p is among the first `queued` entries of toRemove: ended or cancelled, not to be updated again.
    bool IsLeaving(const ProcessPtr& p, std::size_t queued) const;

    std::vector<ProcessPtr> processes;
    std::vector<ProcessPtr> toRemove;
    std::vector<ProcessPtr> toStart;
};

} // namespace Corvane::Core::Runtime::Process

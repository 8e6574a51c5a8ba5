#include "framework/process/ProcessManager.h"

#include <algorithm>
#include <utility>

namespace Corvane::Core::Runtime::Process {

ProcessManager::ProcessManager() {
    processes.reserve(100);
    toRemove.reserve(20);
    toStart.reserve(20);
}

void ProcessManager::LaunchProcess(ProcessPtr p) {
    if (!p) return;
    processes.push_back(p);
    p->Start();
}

void ProcessManager::UpdateProcesses(float dt) {
    // Index loop with the length re-read: processes launched by an Update are reached this step.
    // Each entry is copied first because a launch may reallocate the list under the call.
    // Processes ended or cancelled from outside since the last list update are done with: the step
    // neither updates nor ends them again.
    const std::size_t leaving = toRemove.size();
    for (std::size_t i = 0; i < processes.size(); ++i) {
        const ProcessPtr p = processes[i];
        if (IsLeaving(p, leaving)) continue;
        p->Update(dt);
        if (p->State == ProcessState::CANCELLED) CancelProcess(p);
        else if (p->State == ProcessState::TERMINATED) TerminateProcess(p);
    }
    UpdateProcessList();
}

void ProcessManager::PauseProcesses(bool isPause) {
    for (std::size_t i = 0; i < processes.size(); ++i) {
        const ProcessPtr p = processes[i];
        if (p->State != ProcessState::TERMINATED && p->State != ProcessState::CANCELLED) p->Pause(isPause);
    }
}

bool ProcessManager::IsLeaving(const ProcessPtr& p, std::size_t queued) const {
    const auto end = toRemove.begin() + static_cast<std::ptrdiff_t>(queued);
    return std::find(toRemove.begin(), end, p) != end;
}

void ProcessManager::TerminateProcess(const ProcessPtr& p) {
    if (!p) return;
    // Called from outside on a running process, "end it" must also mean it leaves the list.
    p->State = ProcessState::TERMINATED;
    p->OnTerminate();
    p->InvokeTerminateCallback();
    if (p->State == ProcessState::TERMINATED) toRemove.push_back(p);
    for (const ProcessPtr& next : p->Attached) toStart.push_back(next);
}

void ProcessManager::CancelProcess(const ProcessPtr& p) {
    if (p) toRemove.push_back(p);
}

void ProcessManager::UpdateProcessList() {
    for (const ProcessPtr& p : toRemove) {
        auto it = std::find(processes.begin(), processes.end(), p);
        if (it != processes.end()) processes.erase(it);
    }
    toRemove.clear();
    // A launched process's OnBegin may queue more launches; they are launched in this same pass.
    for (std::size_t i = 0; i < toStart.size(); ++i) {
        ProcessPtr next = toStart[i];
        LaunchProcess(std::move(next));
    }
    toStart.clear();
}

} // namespace Corvane::Core::Runtime::Process

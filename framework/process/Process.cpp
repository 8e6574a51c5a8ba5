/*
 * Records state changes and successors; acting on them is left to the manager, which reads State
 * after an Update.
 */
#include "framework/process/Process.h"

#include <utility>

#include "engine/log/Log.h"

namespace Corvane::Core::Runtime::Process {

Process::Process() { Attached.reserve(5); }

void Process::Start() {
    // Set before OnBegin, so a state chosen by that hook is not overwritten.
    State = ProcessState::STARTED;
    OnBegin();
}

void Process::Terminate() { State = ProcessState::TERMINATED; }

void Process::Cancel() {
    engine::Log::Info("count down Cancel");
    State = ProcessState::CANCELLED;
}

void Process::InvokeTerminateCallback() {
    if (TerminateCallback) TerminateCallback.Invoke();
}

void Process::Attach(ProcessPtr next) { Attached.push_back(std::move(next)); }

} // namespace Corvane::Core::Runtime::Process

#pragma once
// A short-lived piece of work (timer, count-down, interpolation) advanced by a ProcessManager.
//
// Lifecycle: CREATED -> (LaunchProcess or Start) STARTED -> the process sets TERMINATED itself
// (or someone calls Terminate) -> the manager runs OnTerminate, then TerminateCallback, removes it at
// the end of that step and launches the processes attached to it. Cancel instead removes it without
// the end hook, the callback or the successors. Pausing never changes the state; each kind decides
// what a pause means.
//
// Processes are shared: the manager keeps the ones it runs alive, and a process keeps its
// successors alive until it launches them.
#include <memory>
#include <vector>

#include "framework/process/ProcessState.h"
#include "framework/utils/MulticastAction.h"

namespace Corvane::Core::Runtime::Process {

class Process;
using ProcessPtr = std::shared_ptr<Process>;
using OnTerminateCallback = Utils::MulticastAction<>;

class Process {
public:
    Process();
    virtual ~Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Hooks, called by the manager.
    virtual void Update(float dt) = 0;       // seconds since the previous step
    virtual void Pause(bool isPause) = 0;
    virtual void OnBegin() = 0;
    virtual void OnTerminate() = 0;

    // Marks the process started and runs OnBegin (what LaunchProcess does, without a manager).
    void Start();
    // The manager notices after the process's next Update and ends it then.
    void Terminate();
    // Logs "count down Cancel"; the manager removes the process after its next Update, without
    // calling OnTerminate, the callback or the successors.
    void Cancel();

    void InvokeTerminateCallback();
    // Queues next to be launched when this process terminates (in attach order).
    void Attach(ProcessPtr next);

    ProcessState State = ProcessState::CREATED;
    OnTerminateCallback TerminateCallback; // called after OnTerminate when the manager ends the process
    std::vector<ProcessPtr> Attached;
};

} // namespace Corvane::Core::Runtime::Process

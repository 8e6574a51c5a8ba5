/*
 * Passes the frame's step to the manager; with useEngineTime off, this component advances nothing.
 */
#include "framework/process/ProcessRythmer.h"

#include "engine/time/Time.h"

namespace Corvane::Core::Runtime::Process {

void ProcessRythmer::Update() {
    if (useEngineTime) processManager.UpdateProcesses(engine::Time::deltaTime());
}

} // namespace Corvane::Core::Runtime::Process

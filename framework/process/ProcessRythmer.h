#pragma once
// A scene component that runs its own ProcessManager: every frame, while useEngineTime is set, it
// advances the processes by the frame's scaled time step (so time scale 0 freezes them).
#include "engine/scene/Component.h"
#include "framework/process/ProcessManager.h"

namespace Corvane::Core::Runtime::Process {

class ProcessRythmer : public engine::Component {
    friend engine::HookAccess;

public:
    ProcessManager& Manager() { return processManager; }

    bool useEngineTime = true;

protected:
    void Update() override;

private:
    ProcessManager processManager;
};

} // namespace Corvane::Core::Runtime::Process

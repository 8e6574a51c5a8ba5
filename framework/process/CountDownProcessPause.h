#pragma once
// A count-down like CountDownProcess (one per second, each number reported), without the real-time
// jump: Pause only stores the flag. On iPhone a set flag holds the count still; on every other
// platform the flag has no effect and the count follows the steps it is given.
#include "framework/process/CountDownProcess.h"

namespace Corvane::Core::Runtime::Process {

// Shares the counting with CountDownProcess; only what a pause means differs.
class CountDownProcessPause : public CountDownProcess {
public:
    using CountDownProcess::CountDownProcess;

    void Update(float dt) override;
    void Pause(bool isPause) override { this->isPause = isPause; }

    bool isPause = false;
};

} // namespace Corvane::Core::Runtime::Process

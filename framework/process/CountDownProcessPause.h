#pragma once
// A count-down like CountDownProcess (one per second, each number reported), without the real-time
// jump: Pause only stores the flag. On iPhone a set flag holds the count still; on every other
// platform the flag has no effect and the count follows the steps it is given.
#include "framework/process/CountDownProcess.h"
#include "framework/process/Process.h"

namespace Corvane::Core::Runtime::Process {

class CountDownProcessPause : public Process {
public:
    CountDownProcessPause();
    CountDownProcessPause(int startNumber, int endNumber);
    void SetInfo(int startNumber, int endNumber);

    void Update(float dt) override;
    void Pause(bool isPause) override { this->isPause = isPause; }
    void OnBegin() override;
    void OnTerminate() override;

    virtual void TimedUpdate();

    OnTimeUpdate TimeUpdateCallback;
    int startNumber = 0;
    int endNumber = 0;
    int Current = 0;
    float timer = 0;
    std::int64_t pausedDuration = 0;
    std::int64_t startPauseTime = 0;
    bool isPause = false;
};

} // namespace Corvane::Core::Runtime::Process

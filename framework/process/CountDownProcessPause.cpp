#include "framework/process/CountDownProcessPause.h"

#include "engine/platform/Application.h"

namespace Corvane::Core::Runtime::Process {

CountDownProcessPause::CountDownProcessPause() : CountDownProcessPause(0, 0) {}

CountDownProcessPause::CountDownProcessPause(int startNumber, int endNumber) { SetInfo(startNumber, endNumber); }

void CountDownProcessPause::SetInfo(int start, int end) {
    startNumber = start;
    endNumber = end;
}

void CountDownProcessPause::OnBegin() {
    timer = 0;
    pausedDuration = 0;
    startPauseTime = 0;
    Current = startNumber;
    if (TimeUpdateCallback) TimeUpdateCallback.Invoke(startNumber);
}

void CountDownProcessPause::Update(float dt) {
    if (isPause && engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) return;
    if (State != ProcessState::STARTED) return;
    if (Current <= endNumber) { // nothing to count
        State = ProcessState::TERMINATED;
        return;
    }
    timer += dt;
    if (timer < 1.0f) return;
    --Current;
    TimedUpdate();
    if (Current > endNumber) timer = 0;
    else State = ProcessState::TERMINATED;
}

void CountDownProcessPause::OnTerminate() { Current = endNumber; }

void CountDownProcessPause::TimedUpdate() {
    if (TimeUpdateCallback) TimeUpdateCallback.Invoke(Current);
}

} // namespace Corvane::Core::Runtime::Process

#include "framework/process/TimedProcess.h"

namespace Corvane::Core::Runtime::Process {

TimedProcess::TimedProcess(float duration) : duration(duration) {}

void TimedProcess::Update(float dt) {
    t += dt;
    if (t >= duration) {
        State = ProcessState::TERMINATED; // OnTerminate reports the end value
        return;
    }
    TimeUpdated();
}

void TimedProcess::OnTerminate() {
    t = duration;
    TimeUpdated();
}

// A zero duration would divide 0 by 0; such a process is over as soon as it runs.
float TimedProcess::TimePortion() const { return duration > 0 ? t / duration : 1.0f; }

} // namespace Corvane::Core::Runtime::Process

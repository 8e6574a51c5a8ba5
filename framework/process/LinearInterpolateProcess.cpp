/*
 * Advances Current by speed * dt until a step begins within epsilon of end.
 */
#include "framework/process/LinearInterpolateProcess.h"

#include <cmath>

namespace Corvane::Core::Runtime::Process {

LinearInterpolateProcess::LinearInterpolateProcess(float start, float end, float speed, float epsilon)
    : start(start), end(end), speed(speed), epsilon(epsilon), Current(start) {}

void LinearInterpolateProcess::Update(float dt) {
    // Tested before moving, so the arriving step still reports its value and the next one ends the
    // process.
    if (std::fabs(Current - end) <= epsilon) {
        State = ProcessState::TERMINATED;
        return;
    }
    const float before = Current;
    Current += speed * dt;
    // With end 10, going from 9 to 11 gives -1 * 1, so Current becomes 10.
    if ((before - end) * (Current - end) < 0) Current = end; // crossed it
    TimedUpdate();
}

void LinearInterpolateProcess::OnTerminate() {
    Current = end;
    TimedUpdate();
}

void LinearInterpolateProcess::TimedUpdate() {
    if (TimeUpdateCallback) TimeUpdateCallback.Invoke(Current);
}

} // namespace Corvane::Core::Runtime::Process

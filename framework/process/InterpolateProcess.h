#pragma once
// A timed process whose value runs in a straight line from startValue to endValue over its
// duration. It applies the value nowhere itself; subclasses do, in TimeUpdated.
#include "framework/process/TimedProcess.h"

namespace Corvane::Core::Runtime::Process {

class InterpolateProcess : public TimedProcess {
public:
    InterpolateProcess(float duration, float startValue, float endValue);

    float CurrentValue() const { return startValue + (endValue - startValue) * TimePortion(); }

    float startValue = 0;
    float endValue = 0;
};

} // namespace Corvane::Core::Runtime::Process

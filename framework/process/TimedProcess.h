#pragma once
// A process that runs for a fixed number of seconds. TimeUpdated() is called after every step that
// does not end it, and once more at the end with t == duration, so the last call sees the end value.
#include "framework/process/Process.h"

namespace Corvane::Core::Runtime::Process {

class TimedProcess : public Process {
public:
    explicit TimedProcess(float duration);

    void Update(float dt) override;
    void Pause(bool isPause) override {}
    void OnBegin() override {}
    void OnTerminate() override;

    virtual void TimeUpdated() {}

    // Elapsed share of the duration, t / duration; 1 for a process without duration.
    float TimePortion() const;

    float t = 0;        // elapsed seconds
    float duration = 0; // seconds
};

} // namespace Corvane::Core::Runtime::Process

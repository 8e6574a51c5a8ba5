#pragma once
// Counts whole numbers down from startNumber to endNumber, one per second of the steps it is given,
// reporting each new number through TimeUpdateCallback (the start number at launch, then every
// decrement, the end number last).
//
// It also keeps counting in real time while the application is paused: Pause(true) notes the
// unbiased clock, Pause(false) subtracts the whole seconds that passed (never below endNumber, and
// terminating when it gets there). That jump is not reported through the callback.
#include <cstdint>

#include "framework/process/Process.h"

namespace Corvane::Core::Runtime::Process {

using OnTimeUpdate = Utils::MulticastAction<int>;

class CountDownProcess : public Process {
public:
    CountDownProcess();
    CountDownProcess(int startNumber, int endNumber);
    void SetInfo(int startNumber, int endNumber);

    void Update(float dt) override;
    void Pause(bool isPause) override;
    void OnBegin() override;
    void OnTerminate() override;

    // Reports Current through TimeUpdateCallback.
    virtual void TimedUpdate();

    OnTimeUpdate TimeUpdateCallback;
    int startNumber = 0;
    int endNumber = 0;
    int Current = 0;
    float timer = 0;                  // seconds since the last decrement
    // Whole seconds of the unbiased clock since the 2015 epoch. Kept as integers: a float cannot
    // hold today's epoch seconds to better than half a minute.
    std::int64_t pausedDuration = 0;
    std::int64_t startPauseTime = 0;

private:
    bool pauseNoted = false; // a resume without a noted pause has no duration to subtract
};

} // namespace Corvane::Core::Runtime::Process

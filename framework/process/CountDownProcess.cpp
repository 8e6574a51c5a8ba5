#include "framework/process/CountDownProcess.h"

#include <algorithm>

#include "engine/platform/MonotonicClock.h"
#include "framework/utils/TimeUtils.h"

namespace Corvane::Core::Runtime::Process {
namespace {
std::int64_t UnbiasedSeconds() {
    return Utils::TimeUtils::ConvertToTimeInSecond(engine::MonotonicClock::UnbiasedNow());
}
} // namespace

CountDownProcess::CountDownProcess() : CountDownProcess(0, 0) {}

CountDownProcess::CountDownProcess(int startNumber, int endNumber) { SetInfo(startNumber, endNumber); }

void CountDownProcess::SetInfo(int start, int end) {
    startNumber = start;
    endNumber = end;
}

void CountDownProcess::OnBegin() {
    timer = 0;
    pausedDuration = 0;
    startPauseTime = 0;
    pauseNoted = false;
    Current = startNumber;
    if (TimeUpdateCallback) TimeUpdateCallback.Invoke(startNumber);
}

void CountDownProcess::Update(float dt) {
    // Already ended (by a resume jump or Terminate): counting on would report numbers past the end.
    if (State != ProcessState::STARTED) return;
    // A count that starts at or below its end has nothing to count.
    if (Current <= endNumber) {
        State = ProcessState::TERMINATED;
        return;
    }
    timer += dt;
    if (timer < 1.0f) return;
    --Current;
    TimedUpdate();
    if (Current > endNumber) timer = 0; // the excess over one second is dropped
    else State = ProcessState::TERMINATED;
}

void CountDownProcess::OnTerminate() { Current = endNumber; }

void CountDownProcess::Pause(bool isPause) {
    if (isPause) {
        startPauseTime = UnbiasedSeconds();
        pauseNoted = true;
        return;
    }
    if (!pauseNoted) return;
    pauseNoted = false;
    pausedDuration = std::max<std::int64_t>(0, UnbiasedSeconds() - startPauseTime);
    const std::int64_t remaining = static_cast<std::int64_t>(Current) - endNumber;
    Current -= static_cast<int>(std::min(pausedDuration, std::max<std::int64_t>(0, remaining)));
    if (Current <= endNumber) State = ProcessState::TERMINATED;
}

void CountDownProcess::TimedUpdate() {
    if (TimeUpdateCallback) TimeUpdateCallback.Invoke(Current);
}

} // namespace Corvane::Core::Runtime::Process

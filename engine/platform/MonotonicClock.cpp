#include "engine/platform/MonotonicClock.h"

#include <ctime>
#include <mutex>
#include <optional>

#include "engine/platform/WallClock.h"

namespace engine {
namespace {

// CLOCK_BOOTTIME includes time spent suspended, unlike CLOCK_MONOTONIC: a phone-style sleep in the
// background must count towards a real-time count-down.
double SystemSeconds() {
    timespec ts{};
#ifdef CLOCK_BOOTTIME
    clock_gettime(CLOCK_BOOTTIME, &ts);
#else
    clock_gettime(CLOCK_MONOTONIC, &ts);
#endif
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct ClockState {
    std::mutex mutex;
    MonotonicClock::Source source;
    // Wall time and monotonic reading taken together at the first UnbiasedNow after a source change.
    std::optional<std::chrono::system_clock::time_point> wallAnchor;
    double monotonicAnchor = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

double Read(const ClockState& state) { return state.source ? state.source() : SystemSeconds(); }

} // namespace

double MonotonicClock::Now() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return Read(state);
}

std::chrono::system_clock::time_point MonotonicClock::UnbiasedNow() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    const double now = Read(state);
    if (!state.wallAnchor) {
        state.wallAnchor = WallClock::Now();
        state.monotonicAnchor = now;
    }
    const auto elapsed = std::chrono::duration<double>(now - state.monotonicAnchor);
    return *state.wallAnchor + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void MonotonicClock::SetSource(Source source) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.source = std::move(source);
    state.wallAnchor.reset();
}

} // namespace engine

#pragma once
// The frame loop's pace: a frame is due one target-frame interval (Application::targetFrameRate,
// 60 when the device default is asked for) after the previous one began, and the loop sleeps until
// then, so a 30 fps cap halves the work and never spins. Vsync alone is not relied on: virtual X
// servers return from the swap at once.
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kFallbackFrameRate = 60;

    // The frames per second the loop keeps to now.
    static int FrameRate();
    static Clock::duration FrameInterval();
    static Clock::time_point DueAfter(Clock::time_point frameStart) { return frameStart + FrameInterval(); }
    // Sleeps (without spinning) until the frame begun at `frameStart` is due.
    static void RestUntilDue(Clock::time_point frameStart);
};

} // namespace engine

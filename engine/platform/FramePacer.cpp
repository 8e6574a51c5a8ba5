/*
 * Derives the frame interval from the target rate on every call, so a changed rate takes effect at
 * the next wait.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

#include "engine/platform/Application.h"

namespace engine {

int FramePacer::FrameRate() {
    const int fps = Application::targetFrameRate();
    return fps > 0 ? fps : kFallbackFrameRate;
}

FramePacer::Clock::duration FramePacer::FrameInterval() {
    // 30 fps gives 1.0 / 30, about 33.3 ms.
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FrameRate()));
}

// A frame that overran has a deadline already past, and the sleep returns at once.
void FramePacer::RestUntilDue(Clock::time_point frameStart) { std::this_thread::sleep_until(DueAfter(frameStart)); }

} // namespace engine

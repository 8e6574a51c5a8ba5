#include "engine/platform/FramePacer.h"

#include <chrono>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"

namespace {

using engine::FramePacer;

// The loop's frame is due one interval of the asked-for rate after it began (60 when the device
// default is asked for): battery mode's 30 halves the frames.
TEST(FramePacerTest, AFrameIsDueOneIntervalOfTheTargetRateAfterItBegan) {
    struct Case {
        int target;
        double seconds;
    };
    for (const Case& c : {Case{30, 1.0 / 30}, Case{60, 1.0 / 60}, Case{-1, 1.0 / 60}}) {
        engine::Application::SetTargetFrameRate(c.target);
        const auto start = FramePacer::Clock::now();
        const std::chrono::duration<double> wait = FramePacer::DueAfter(start) - start;
        EXPECT_NEAR(wait.count(), c.seconds, 1e-6) << c.target;
    }
    engine::Application::Reset();
}

} // namespace

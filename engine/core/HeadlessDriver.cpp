/*
 * Advances the engine by whole frames of one fixed length, by count, by time or until a predicate
 * holds, and stops once the engine is quitting.
 */
#include "engine/core/HeadlessDriver.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

int HeadlessDriver::Step(int frames) {
    int run = 0;
    for (; run < frames && !engine_.quitting(); ++run) engine_.Frame(step_);
    return run;
}

int HeadlessDriver::RunFor(double seconds) {
    // Rounds to the nearest frame, so a quotient just under 6 still runs 6.
    int frames = static_cast<int>(std::llround(seconds / step_));
    return Step(frames);
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before each frame, so a condition that already holds runs none.
        if (done()) return true;
        if (engine_.quitting()) return false;
        engine_.Frame(step_);
    }
    return done();
}

} // namespace engine

/*
 * Keeps one clock shared by all callers, which BeginFrame advances once per call. Between
 * BeginFixedStep and EndFixedStep, time() and deltaTime() answer from the fixed clock instead. The
 * unscaled readings ignore both that switch and the time scale.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clock {
    double time = 0;
    double delta = 0;
    double unscaledTime = 0;
    double unscaledDelta = 0;
    float scale = 1;
    double fixedTime = 0;
    bool inFixed = false;
};
Clock& TheClock() {
    static Clock clock;
    return clock;
}
constexpr float kFixedStep = 0.02f;
} // namespace

double Time::time() { return TheClock().inFixed ? TheClock().fixedTime : TheClock().time; }
float Time::deltaTime() { return TheClock().inFixed ? kFixedStep : static_cast<float>(TheClock().delta); }
double Time::unscaledTime() { return TheClock().unscaledTime; }
float Time::unscaledDeltaTime() { return static_cast<float>(TheClock().unscaledDelta); }
float Time::timeScale() { return TheClock().scale; }
// Clamped so that scaled time cannot run backwards; at 0 it stands still while unscaled time goes
// on.
void Time::SetTimeScale(float scale) { TheClock().scale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return kFixedStep; }
double Time::fixedTime() { return TheClock().fixedTime; }
bool Time::inFixedStep() { return TheClock().inFixed; }

void Time::BeginFrame(double unscaledDelta) {
    Clock& c = TheClock();
    c.unscaledDelta = std::max(0.0, unscaledDelta);
    c.unscaledTime += c.unscaledDelta;
    // At scale 0.5, a 0.1 s frame adds 0.05 to time and 0.1 to unscaledTime.
    c.delta = c.unscaledDelta * c.scale;
    c.time += c.delta;
    ++frames_;
}

void Time::BeginFixedStep() {
    TheClock().inFixed = true;
    // Advanced on entry, so the first step after a Reset already reads about 0.02.
    TheClock().fixedTime += kFixedStep;
}
void Time::EndFixedStep() { TheClock().inFixed = false; }
void Time::Reset() {
    // Also restores scale 1 and ends a fixed step under way.
    TheClock() = Clock{};
    frames_ = 0;
}

} // namespace engine

#pragma once
// The game clock. Game time and frame time are scaled by the time scale (0 freezes the battle, as
// the pause panel does); unscaled time is not. All values are in seconds and advance once per
// frame, before any component runs.
#include <cstdint>

namespace engine {

class Time {
public:
    static double time();               // scaled game time since start
    static float deltaTime();           // scaled time step of this frame (fixed step inside FixedUpdate)
    static double unscaledTime();       // time since start, ignoring the time scale
    static float unscaledDeltaTime();   // unscaled time step of this frame
    static float timeScale();
    static void SetTimeScale(float scale); // negative values are treated as 0
    static float fixedDeltaTime();      // 0.02 s physics step
    static double fixedTime();          // scaled time of the current physics step
    static std::int64_t frameCount() { return frames_; } // frames begun since start
    static bool inFixedStep();          // true while FixedUpdate runs

    // The frame loop's side. Begin a frame of the given unscaled duration. The clocks sum the steps
    // in double, so 60 steps of 1/60 s make a second to well under a microsecond.
    static void BeginFrame(double unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();

private:
    // Every routine suspension reads the frame counter, so it is kept where a call can be inlined.
    static inline std::int64_t frames_ = 0;
};

} // namespace engine

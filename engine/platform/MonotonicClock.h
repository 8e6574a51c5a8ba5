#pragma once
// The unbiased clock: time that only moves forward and is not affected when the player changes the
// device's date or time. It keeps counting while the system sleeps, so a count-down that runs in
// real time (through the application being in the background) stays right.
//
// Tests replace the source to move time by hand; with no source set the system clock is read.
#include <chrono>
#include <functional>

namespace engine {

class MonotonicClock {
public:
    using Source = std::function<double()>; // seconds since any fixed origin, never decreasing

    // Seconds since an arbitrary origin fixed for the life of the process.
    static double Now();

    // The current date and time derived from the monotonic reading: the wall clock as it was when
    // the clock was first read, advanced by the monotonic time elapsed since. Changing the device
    // clock later does not move it.
    static std::chrono::system_clock::time_point UnbiasedNow();

    // Replaces the reading (tests). An empty source restores the system's clock. The wall-clock
    // anchor is taken again at the next UnbiasedNow, so its later readings follow the new source.
    static void SetSource(Source source);
};

} // namespace engine

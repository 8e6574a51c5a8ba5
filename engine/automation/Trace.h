#pragma once
// The event trace of a battle: each thing that decides its outcome (a spawn, a shot, a hit, damage,
// a kick, a death, the win or the loss) is one line "FRAME KIND DETAIL", FRAME counted from the
// battle's start. The lines fold into one 64-bit FNV-1a hash, so two runs that played out the same
// frame by frame print the same `trace=HEX`, and the first difference of two that did not can be
// found by writing the lines out (SetSink). Recording runs from Begin until End (the result) or the
// next Begin. Main thread only; no allocation per line unless a sink is set.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Trace {
public:
    // Starts a fresh trace at the current frame (frame 0 of the battle).
    static void Begin();
    // Stops recording: later lines are ignored until the next Begin.
    static void End();
    static bool recording();

    // One event; the detail is printf-style, numbers with fixed decimals so the text is exact.
    static void Add(std::string_view kind, const char* detailFormat = nullptr, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    static std::uint64_t Hash();
    static std::string HashText();                  // 16 lower-case hex digits
    static int Count(std::string_view kind);        // lines of that kind since Begin
    static int lines();
    // Frames from Begin to End (or to now while recording).
    static std::int64_t frames();

    // Every line as it is added, for finding where two runs part (nullptr: none).
    static void SetSink(std::function<void(std::string_view line)> sink);
    static void Reset();
};

} // namespace engine

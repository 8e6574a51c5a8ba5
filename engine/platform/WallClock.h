#pragma once
// The wall clock the game reads: the system's, or, after StartAt (the --now option), one that read
// the given time when it was set and advances with the game's unscaled clock from there (so a
// headless run's day goes by at the pace of its frames). Every reading of the date and time of day
// goes through here: the reminder schedule, the analytics dates, the remote fetch times and the
// unbiased clock's anchor. Main thread only.
#include <chrono>
#include <optional>
#include <string>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    static void StartAt(TimePoint start);
    static bool IsSet();
    static void Reset(); // back to the system's clock

    // "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS", a local time; nullopt (and why) when it is not one.
    static std::optional<TimePoint> ParseLocal(const std::string& text, std::string& error);
    // "YYYY-MM-DD HH:MM:SS" in local time.
    static std::string LocalText(TimePoint t);
};

} // namespace engine

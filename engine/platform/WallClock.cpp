/*
 * Serves the time from the system clock or from a chosen start that advances with the unscaled
 * game time, and converts between time points and local text. StartAt stores the start together
 * with the game time at that moment; Now adds the difference.
 */
#include "engine/platform/WallClock.h"

#include <cstdio>
#include <ctime>

#include "engine/time/Time.h"

namespace engine {
namespace {

struct Fixed {
    WallClock::TimePoint start;
    double unscaledAtStart = 0;
};

std::optional<Fixed>& State() {
    static std::optional<Fixed> state;
    return state;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int year, int month) {
    // Indexed by month - 1, so the month must already be known to be 1 to 12.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

} // namespace

WallClock::TimePoint WallClock::Now() {
    const std::optional<Fixed>& state = State();
    if (!state) return std::chrono::system_clock::now();
    const double elapsed = Time::unscaledTime() - state->unscaledAtStart;
    return state->start + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(elapsed));
}

void WallClock::StartAt(TimePoint start) { State() = Fixed{start, Time::unscaledTime()}; }
bool WallClock::IsSet() { return State().has_value(); }
void WallClock::Reset() { State().reset(); }

std::optional<WallClock::TimePoint> WallClock::ParseLocal(const std::string& text, std::string& error) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n stores how many characters were read and is not counted in the result. "2026-12-24 18:00"
    // gives 5 and 16, with ":30" added 6 and 19. Trailing text leaves the count short of the
    // length and is refused.
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%n:%2d%n", &year, &month, &day, &hour, &minute, &used,
                              &second, &used);
    if ((n != 5 && n != 6) || used != static_cast<int>(text.size())) {
        error = "'" + text + "' is not a local time of the form YYYY-MM-DD HH:MM[:SS]";
        return std::nullopt;
    }
    // The month is tested before DaysIn uses it. mktime would not refuse a bad day but roll it
    // over, 2026-02-30 becoming 2 March.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour > 23 || minute > 59 ||
        second > 59 || hour < 0 || minute < 0 || second < 0) {
        error = "'" + text + "' is not a date and time that exists";
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1; // the zone's own rule for that date
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) {
        error = "'" + text + "' cannot be placed on this system's clock";
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(t);
}

std::string WallClock::LocalText(TimePoint t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    // The same form ParseLocal accepts with seconds.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace engine

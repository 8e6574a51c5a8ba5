#pragma once
// Date and time helpers on the game's epoch, 1 January 2015 00:00 local time.
//
// A DateTime is a point on the system clock; epoch seconds are the real seconds elapsed between the
// epoch instant and that point (so differences are exact across daylight-saving changes). Calendar
// values (midnight, weekdays, formatting) are read in local time. Days of the week are numbered
// Monday 1 to Sunday 7, and weeks start on Monday.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane::Core::Runtime::Utils {

class TimeUtils {
public:
    using DateTime = std::chrono::system_clock::time_point;

    static constexpr std::int64_t secondsPerDay = 86400;
    static constexpr std::int64_t secondsPerHour = 3600;
    static constexpr std::int64_t secondsPerMinute = 60;
    static constexpr std::int64_t secondPerWeek = 604800;
    static constexpr std::string_view DatePattern = "dd/MMM/yyyy";
    static constexpr std::string_view TimePattern = "HH:mm:ss";
    static constexpr std::string_view DateTimePattern = "dd/MMM/yyyy HH:mm:ss";

    static DateTime Epoch();
    // A local date and time (month 1-12); out-of-range fields roll over as mktime does.
    static DateTime MakeLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // Whole seconds (or milliseconds) since the epoch, rounded down.
    static std::int64_t ConvertToTimeInSecond(DateTime time);
    static std::int64_t ConvertToTimeInMilisecond(DateTime time);
    static DateTime ConvertToDateTime(std::int64_t secondsSinceEpoch);
    static DateTime ConvertMilisecondToDateTime(std::int64_t millisecondsSinceEpoch);

    // Server time: Setup stores the difference between the server's epoch seconds and the device's,
    // and the three "current" functions add it.
    static void Setup(std::int64_t currentTimeServer);
    static std::int64_t GetCurrentTimeInSecond();
    static std::int64_t GetCurrentTimeInMilisecond();
    static DateTime GetCurrentDateTime();
    static std::int64_t deltaSecondsWithServer();

    // Epoch seconds of local midnight starting today (server-corrected) or the day of a moment.
    static std::int64_t GetMidnightToday();
    static std::int64_t GetMidnight(std::int64_t secondsSinceEpoch);
    static DateTime GetMidnightOf(DateTime time);

    // "dd/MMM/yyyy HH:mm:ss" in local time with English month abbreviations, e.g. "05/Mar/2024 14:03:09".
    static std::string FormatDateTime(DateTime time);

    // Monday 1 ... Sunday 7.
    static int GetDayOfWeek(DateTime time);
    // "Monday" ... "Sunday"; empty for a number outside 1-7.
    static std::string_view GetDayName(int dayOfWeek);
    // The same time of day on the first date on or after (before) `from` that falls on dayOfWeek.
    static DateTime GetNextWeekday(DateTime from, int dayOfWeek);
    static DateTime GetPreviousWeekday(DateTime from, int dayOfWeek);
    // Midnight of the Monday of the week holding `time`.
    static DateTime GetStartOfWeek(DateTime time);

    // A duration as "0s" when it is not positive, else its non-zero parts among "{d}d:", "{h}h",
    // "{m}m", "{s}s", in that order: 90061 -> "1d:1h1m1s", 120 -> "2m".
    static std::string FormatTime(std::int64_t seconds);
};

} // namespace Corvane::Core::Runtime::Utils

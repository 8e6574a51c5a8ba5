/*
 * Converts between clock time points and counts of seconds or milliseconds from the start of 2015
 * in local time. Calendar work goes through std::tm, with ToLocal and FromLocal as the two
 * directions. The functions for the current time add one shared server offset to the device clock.
 * Setup stores that offset; before it is called the offset is zero and they follow the device
 * clock alone.
 */
#include "framework/utils/TimeUtils.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "engine/platform/WallClock.h"

namespace Corvane::Core::Runtime::Utils {
namespace {

using Clock = std::chrono::system_clock;

// Holds the single offset, in seconds, behind a reference so that Setup can overwrite it.
std::int64_t& ServerDelta() {
    static std::int64_t delta = 0;
    return delta;
}

std::tm ToLocal(TimeUtils::DateTime time) {
    const std::time_t seconds = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// std::mktime also normalises fields outside their usual range, which AddDays relies on.
TimeUtils::DateTime FromLocal(std::tm local) {
    local.tm_isdst = -1; // let the zone rules decide
    return Clock::from_time_t(std::mktime(&local));
}

// Keeps the time of day while moving by whole calendar days (correct across daylight-saving changes).
TimeUtils::DateTime AddDays(TimeUtils::DateTime time, int days) {
    // std::tm has no field below a second, so this part is set aside and added back at the end.
    const auto fraction = time - Clock::from_time_t(Clock::to_time_t(time));
    std::tm local = ToLocal(time);
    // 30 January plus 3 days gives day 33, which FromLocal turns into 2 February.
    local.tm_mday += days;
    return FromLocal(local) + fraction;
}

constexpr std::array<std::string_view, 7> kDayNames = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                       "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Floor division, so that moments before the epoch round down as well.
std::int64_t FloorDiv(std::int64_t value, std::int64_t by) {
    std::int64_t q = value / by;
    // C++ division truncates towards zero: -1500 by 1000 gives -1 with a remainder, so q drops to
    // -2. An exact -2000 stays at -2.
    if ((value % by != 0) && ((value < 0) != (by < 0))) --q;
    return q;
}

} // namespace

// Midnight here is in the device's time zone, so the same count names a different instant in
// another zone.
TimeUtils::DateTime TimeUtils::Epoch() { return MakeLocal(2015, 1, 1); }

TimeUtils::DateTime TimeUtils::MakeLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so January 2015 is stored as 115 and 0.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    return FromLocal(local);
}

std::int64_t TimeUtils::ConvertToTimeInSecond(DateTime time) {
    // One millisecond before the epoch gives -1, not 0, so each second covers an equally long span
    // on both sides.
    return FloorDiv(ConvertToTimeInMilisecond(time), 1000);
}

std::int64_t TimeUtils::ConvertToTimeInMilisecond(DateTime time) {
    using std::chrono::milliseconds;
    return std::chrono::floor<milliseconds>(time - Epoch()).count();
}

TimeUtils::DateTime TimeUtils::ConvertToDateTime(std::int64_t secondsSinceEpoch) {
    // Adds elapsed seconds, not calendar fields, so ConvertToTimeInSecond gives the same count
    // back.
    return Epoch() + std::chrono::seconds(secondsSinceEpoch);
}

TimeUtils::DateTime TimeUtils::ConvertMilisecondToDateTime(std::int64_t millisecondsSinceEpoch) {
    return Epoch() + std::chrono::milliseconds(millisecondsSinceEpoch);
}

void TimeUtils::Setup(std::int64_t currentTimeServer) {
    // The server time must be in seconds since Epoch(). With the server at 1000 and the device at
    // 940 the offset is 60, so a device reading of 950 later yields 1010. The unadjusted clock is
    // read, so a repeated call replaces the old offset instead of adding to it.
    ServerDelta() = currentTimeServer - ConvertToTimeInSecond(engine::WallClock::Now());
}

std::int64_t TimeUtils::deltaSecondsWithServer() { return ServerDelta(); }

std::int64_t TimeUtils::GetCurrentTimeInSecond() { return ConvertToTimeInSecond(engine::WallClock::Now()) + ServerDelta(); }

std::int64_t TimeUtils::GetCurrentTimeInMilisecond() {
    // The offset holds whole seconds, so the milliseconds within the second come from the device
    // clock.
    return ConvertToTimeInMilisecond(engine::WallClock::Now()) + ServerDelta() * 1000;
}

TimeUtils::DateTime TimeUtils::GetCurrentDateTime() { return engine::WallClock::Now() + std::chrono::seconds(ServerDelta()); }

// The day is chosen after the offset is applied, so near midnight it can differ from the device's
// own date.
std::int64_t TimeUtils::GetMidnightToday() { return ConvertToTimeInSecond(GetMidnightOf(GetCurrentDateTime())); }

std::int64_t TimeUtils::GetMidnight(std::int64_t secondsSinceEpoch) {
    return ConvertToTimeInSecond(GetMidnightOf(ConvertToDateTime(secondsSinceEpoch)));
}

TimeUtils::DateTime TimeUtils::GetMidnightOf(DateTime time) {
    std::tm local = ToLocal(time);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    // FromLocal works out daylight saving anew, because midnight may have another offset than the
    // given time on a day when the clocks change.
    return FromLocal(local);
}

std::string TimeUtils::FormatDateTime(DateTime time) {
    const std::tm local = ToLocal(time);
    char text[32];
    // Month names come from the table, not the locale. A four-digit year makes 20 characters, such
    // as 05/Mar/2024 09:07:03.
    std::snprintf(text, sizeof text, "%02d/%s/%04d %02d:%02d:%02d", local.tm_mday, kMonths[local.tm_mon],
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

int TimeUtils::GetDayOfWeek(DateTime time) {
    const int weekday = ToLocal(time).tm_wday; // 0 is Sunday
    // Moves Sunday from 0 to 7, so weeks run from Monday as 1, matching the order of kDayNames.
    return weekday == 0 ? 7 : weekday;
}

std::string_view TimeUtils::GetDayName(int dayOfWeek) {
    // A number outside 1 to 7 gives an empty view instead of reading outside the table.
    if (dayOfWeek < 1 || dayOfWeek > 7) return {};
    return kDayNames[dayOfWeek - 1];
}

TimeUtils::DateTime TimeUtils::GetNextWeekday(DateTime from, int dayOfWeek) {
    // The remainder can be negative, hence the added 7: Friday to Monday is 1 - 5 = -4, which
    // becomes 3 days ahead. The same weekday gives 0 and returns the starting moment.
    const int ahead = ((dayOfWeek - GetDayOfWeek(from)) % 7 + 7) % 7;
    return AddDays(from, ahead);
}

TimeUtils::DateTime TimeUtils::GetPreviousWeekday(DateTime from, int dayOfWeek) {
    // Mirrors GetNextWeekday: Wednesday back to Monday is 2 days, and Monday back to Friday is 3.
    const int back = ((GetDayOfWeek(from) - dayOfWeek) % 7 + 7) % 7;
    return AddDays(from, -back);
}

TimeUtils::DateTime TimeUtils::GetStartOfWeek(DateTime time) {
    // A Monday stays on its own date, while a Sunday, being day 7, goes back six days.
    return GetMidnightOf(GetPreviousWeekday(time, 1));
}

std::string TimeUtils::FormatTime(std::int64_t seconds) {
    if (seconds <= 0) return "0s";
    const std::int64_t days = seconds / secondsPerDay;
    // Each unit divides what the next larger one left over. Units at zero are omitted, so 1 day, 2
    // hours and 5 seconds reads 1d:2h5s.
    const std::int64_t hours = seconds % secondsPerDay / secondsPerHour;
    const std::int64_t minutes = seconds % secondsPerHour / secondsPerMinute;
    const std::int64_t rest = seconds % secondsPerMinute;
    std::string text;
    if (days > 0) text += std::to_string(days) + "d:";
    if (hours > 0) text += std::to_string(hours) + "h";
    if (minutes > 0) text += std::to_string(minutes) + "m";
    if (rest > 0) text += std::to_string(rest) + "s";
    return text;
}

} // namespace Corvane::Core::Runtime::Utils

/*
 * Checks conversions between local dates and counts of seconds or milliseconds since 1 January
 * 2015, the text forms of dates and durations, weekday arithmetic with Monday as 1, and the offset
 * to the server clock. The offset is shared static state: Setup derives it from a server time, and
 * the current-time getters include it. The last test therefore sets it back to about zero.
 */
#include "framework/utils/TimeUtils.h"

#include <gtest/gtest.h>

#include <chrono>

using Corvane::Core::Runtime::Utils::TimeUtils;

TEST(TimeUtils, EpochIsNewYear2015AndConversionsRoundTrip) {
    EXPECT_EQ(TimeUtils::ConvertToTimeInSecond(TimeUtils::MakeLocal(2015, 1, 1)), 0);
    // One whole day is 86400 seconds, and the time of day adds 5.
    EXPECT_EQ(TimeUtils::ConvertToTimeInSecond(TimeUtils::MakeLocal(2015, 1, 2, 0, 0, 5)), 86405);
    // Before the epoch, whole seconds round down.
    EXPECT_EQ(TimeUtils::ConvertToTimeInSecond(TimeUtils::Epoch() - std::chrono::milliseconds(500)), -1);

    const auto moment = TimeUtils::MakeLocal(2024, 3, 5, 14, 3, 9);
    const auto seconds = TimeUtils::ConvertToTimeInSecond(moment);
    EXPECT_EQ(TimeUtils::ConvertToDateTime(seconds), moment);
    EXPECT_EQ(TimeUtils::ConvertMilisecondToDateTime(TimeUtils::ConvertToTimeInMilisecond(moment)), moment);
}

TEST(TimeUtils, FormatsDatesWithTheGamePattern) {
    EXPECT_EQ(TimeUtils::FormatDateTime(TimeUtils::MakeLocal(2024, 3, 5, 14, 3, 9)), "05/Mar/2024 14:03:09");
    EXPECT_EQ(TimeUtils::DateTimePattern, "dd/MMM/yyyy HH:mm:ss");
}

TEST(TimeUtils, FormatTimeShowsTheNonZeroParts) {
    // 3723 is 3600 + 2 * 60 + 3, and 90061 is 86400 + 3600 + 60 + 1. The day part brings its own
    // colon, so two whole days read "2d:" with nothing after it. Zero and negative durations both
    // read "0s".
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {{0, "0s"}, {-5, "0s"}, {45, "45s"}, {120, "2m"}, {3723, "1h2m3s"},
                 {90061, "1d:1h1m1s"}, {172800, "2d:"}};
    for (const auto& c : cases) EXPECT_EQ(TimeUtils::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(TimeUtils, WeekdaysCountSundayAsSeven) {
    const auto wednesday = TimeUtils::MakeLocal(2024, 3, 6, 10, 30); // 6 March 2024 was a Wednesday
    EXPECT_EQ(TimeUtils::GetDayOfWeek(wednesday), 3);
    EXPECT_EQ(TimeUtils::GetDayOfWeek(TimeUtils::MakeLocal(2024, 3, 10)), 7);
    EXPECT_EQ(TimeUtils::GetDayName(7), "Sunday");
    EXPECT_EQ(TimeUtils::GetDayName(0), "");

    EXPECT_EQ(TimeUtils::GetNextWeekday(wednesday, 7), TimeUtils::MakeLocal(2024, 3, 10, 10, 30));
    // If the moment already falls on the wanted weekday, it comes back unchanged and not a week
    // later.
    EXPECT_EQ(TimeUtils::GetNextWeekday(wednesday, 3), wednesday);
    EXPECT_EQ(TimeUtils::GetPreviousWeekday(wednesday, 1), TimeUtils::MakeLocal(2024, 3, 4, 10, 30));
    // Sunday closes the week that began six days earlier, and the time of day is dropped, so
    // Sunday 10 March 23:59 goes back to Monday 4 March 00:00.
    EXPECT_EQ(TimeUtils::GetStartOfWeek(TimeUtils::MakeLocal(2024, 3, 10, 23, 59)), TimeUtils::MakeLocal(2024, 3, 4));
    EXPECT_EQ(TimeUtils::GetMidnight(TimeUtils::ConvertToTimeInSecond(wednesday)),
              TimeUtils::ConvertToTimeInSecond(TimeUtils::MakeLocal(2024, 3, 6)));
}

TEST(TimeUtils, ServerOffsetIsAddedToTheCurrentTime) {
    const auto local = TimeUtils::ConvertToTimeInSecond(std::chrono::system_clock::now());
    // A server one hour ahead gives an offset of 3600. The tolerances below allow for the system
    // clock moving on between the calls.
    TimeUtils::Setup(local + 3600);
    EXPECT_NEAR(static_cast<double>(TimeUtils::deltaSecondsWithServer()), 3600.0, 1.0);
    EXPECT_NEAR(static_cast<double>(TimeUtils::GetCurrentTimeInSecond() - local), 3600.0, 2.0);
    EXPECT_NEAR(static_cast<double>(TimeUtils::GetCurrentTimeInMilisecond() / 1000 - local), 3600.0, 2.0);
    TimeUtils::Setup(TimeUtils::ConvertToTimeInSecond(std::chrono::system_clock::now()));
}

// `--now` runs the game as if started at a given local time: the reminder schedule written by that
// start (what `precinct notifications` lists) covers the 30 days after that date, with the hours of
// each day's kind and no day missing, whatever the date: any weekday, a month's 31st, 29 February,
// 31 December.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "engine/platform/Application.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/WallClock.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::LocalDateTime;

namespace {

// The date repeats the day of the now text in numbers, so the expected days do not depend on the
// parser that the run uses.
struct NowCase {
    const char* name;
    const char* now;
    LocalDateTime date; // the same date, to count from
};
[[maybe_unused]] void PrintTo(const NowCase& c, std::ostream* os) { *os << c.name; }

class NowOptionTest : public ::testing::TestWithParam<NowCase> {
protected:
    // The body runs before the members are destroyed, so the application is reset while the temp
    // folder still exists.
    ~NowOptionTest() override { engine::Application::Reset(); }
    QuietLog quiet;
    TempFolder dir{"now"};
};

// Expected hours by weekday, with 0 for Sunday and 6 for Saturday: four on weekend days, two on
// Friday and two on the other days.
std::vector<int> HoursOf(int dayOfWeek) {
    if (dayOfWeek == 0 || dayOfWeek == 6) return {11, 15, 19, 22};
    if (dayOfWeek == 5) return {18, 22};
    return {15, 20};
}

TEST_P(NowOptionTest, TheScheduleCoversTheThirtyDaysAfterThatDate) {
    const NowCase c = GetParam();
    app::PlayOptions options;
    options.headless = true;
    options.seconds = 0.5;
    options.adsFill = 0.0;
    options.now = c.now;
    options.dataDir = dir.string();
    // The run has to end first: it leaves the schedule in the data folder, where the next step
    // reads it.
    ASSERT_EQ(app::RunHeadless(options), 0);

    std::string error;
    auto schedule = engine::NotificationCenter::ReadSchedule(dir.string(), error);
    ASSERT_TRUE(schedule) << error;
    // Groups the reminders by date, with the time set to zero so that those of one day share a
    // key. Hours are added in file order, so the comparison below also demands that order.
    std::map<LocalDateTime, std::vector<int>> byDay;
    for (const engine::LocalNotification& n : *schedule) {
        LocalDateTime day = n.deliveryTime;
        day.hour = day.minute = day.second = 0;
        byDay[day].push_back(n.deliveryTime.hour);
        EXPECT_EQ(n.deliveryTime.minute, 0);
        EXPECT_EQ(n.deliveryTime.second, 0);
    }
    // Exactly thirty dates, together with the loop finding each expected one, rules out reminders
    // on other days.
    ASSERT_EQ(byDay.size(), 30u);
    // Counting starts at 1, so the start date itself must have no reminder. From 2026-12-31 the
    // days run from 2027-01-01 to 2027-01-30.
    for (int x = 1; x <= 30; ++x) {
        LocalDateTime day = c.date.AddDays(x);
        day.hour = day.minute = day.second = 0;
        ASSERT_TRUE(byDay.count(day)) << "day " << x << " is missing: " << day.DateText();
        EXPECT_EQ(byDay[day], HoursOf(day.DayOfWeek())) << day.DateText();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, NowOptionTest,
    ::testing::Values(NowCase{"Monday", "2026-03-02 09:00", {2026, 3, 2}}, NowCase{"Tuesday", "2026-03-03 23:59:30", {2026, 3, 3}},
                      NowCase{"Wednesday", "2026-03-04 00:00", {2026, 3, 4}}, NowCase{"Thursday", "2026-03-05 10:17:42", {2026, 3, 5}},
                      NowCase{"Friday", "2026-03-06 18:30", {2026, 3, 6}}, NowCase{"Saturday", "2026-03-07 12:00", {2026, 3, 7}},
                      NowCase{"Sunday", "2026-03-08 21:00", {2026, 3, 8}}, NowCase{"The31stOfJanuary", "2027-01-31 08:00", {2027, 1, 31}},
                      NowCase{"The29thOfFebruary", "2028-02-29 14:00", {2028, 2, 29}},
                      NowCase{"The31stOfDecember", "2026-12-31 22:45", {2026, 12, 31}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WallClockTest, ParsesLocalTimesAndRefusesOthers) {
    struct Case {
        const char* text;
        bool ok;
    };
    // 29 February passes for 2028, a leap year, and fails for 2027. A date without a time, an hour
    // of 25, trailing words and empty text are refused too.
    for (Case c : {Case{"2026-12-24 18:00", true}, Case{"2028-02-29 23:59:59", true}, Case{"2027-02-29 10:00", false},
                   Case{"2026-12-24", false}, Case{"2026-12-24 25:00", false}, Case{"2026-12-24 18:00 tomorrow", false},
                   Case{"", false}}) {
        std::string error;
        auto t = engine::WallClock::ParseLocal(c.text, error);
        EXPECT_EQ(t.has_value(), c.ok) << c.text;
        if (c.ok) {
            const std::string text = engine::WallClock::LocalText(*t);
            // Sixteen characters reach to the minute, as in "2026-12-24 18:00"; seconds are left
            // out because the input may not have them.
            EXPECT_EQ(text.substr(0, 16), std::string(c.text).substr(0, 16));
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(WallClockTest, ASetClockAdvancesWithTheGame) {
    std::string error;
    const auto start = *engine::WallClock::ParseLocal("2026-12-24 18:00", error);
    engine::WallClock::StartAt(start);
    EXPECT_TRUE(engine::WallClock::IsSet());
    // The set clock keeps running, so Now is allowed up to a second past the start instead of
    // having to equal it.
    EXPECT_LT(std::chrono::abs(engine::WallClock::Now() - start), std::chrono::seconds(1));
    EXPECT_EQ(LocalDateTime::Now().hour, 18);
    // The clock is shared by the whole process, so it goes back to real time before later tests
    // read it.
    engine::WallClock::Reset();
    EXPECT_GT(std::chrono::abs(engine::WallClock::Now() - start), std::chrono::hours(1));
}

} // namespace

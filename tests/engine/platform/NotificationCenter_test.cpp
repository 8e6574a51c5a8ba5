/*
 * Exercises calendar arithmetic on LocalDateTime and the round trip of scheduled notifications
 * through a file. The notification tests queue entries in static state, write them with Commit
 * into a temporary folder and parse them back with ReadSchedule, which signals failure by an empty
 * result and an error text. The fixture resets the static state after each test, so entries do not
 * leak into the next.
 */
#include "engine/platform/NotificationCenter.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(LocalDateTimeTest, CalendarArithmeticCrossesMonthsYearsAndLeapDays) {
    struct Case {
        LocalDateTime from;
        int days;
        LocalDateTime to;
        int dayOfWeek; // of `to`
    };
    // Weekday numbers put Wednesday at 3 and Friday at 5. January 31 plus 30 days passes the 28
    // days of February 2027 and lands on March 2, and the last row steps back before the Unix
    // epoch.
    const Case cases[] = {
        {{2026, 12, 23, 10, 17, 42}, 0, {2026, 12, 23, 10, 17, 42}, 3}, // a Wednesday; the time is kept
        {{2026, 12, 31}, 1, {2027, 1, 1}, 5},
        {{2024, 2, 28}, 1, {2024, 2, 29}, 4},
        {{2023, 2, 28}, 1, {2023, 3, 1}, 3},
        {{2027, 1, 31}, 30, {2027, 3, 2}, 2},
        {{2000, 3, 1}, -1, {2000, 2, 29}, 2},
        {{1970, 1, 1}, -1, {1969, 12, 31}, 3},
    };
    for (const Case& c : cases) {
        const LocalDateTime got = c.from.AddDays(c.days);
        EXPECT_EQ(got, c.to) << c.from.DateText() << " + " << c.days << " gave " << got.DateText();
        EXPECT_EQ(got.DayOfWeek(), c.dayOfWeek) << got.DateText();
    }
}

class NotificationCenterTest : public ::testing::Test {
protected:
    ~NotificationCenterTest() override { NotificationCenter::Reset(); }
    TempFolder folder{"notify"};
};

TEST_F(NotificationCenterTest, TheScheduleFileReadsBackWhatWasCommitted) {
    // Quotes and non-ASCII letters test the escaping, and an absent badge number must come back
    // absent, not as 0.
    NotificationCenter::Schedule({"Title", "Body \"quoted\"", "group", {2027, 2, 1, 18, 0, 0}, "small", "large", 3});
    NotificationCenter::Schedule({"Other", "Ünïcode text", "g2", {2027, 2, 2, 9, 5, 7}, "", "", std::nullopt});
    std::string error;
    ASSERT_TRUE(NotificationCenter::Commit(folder.string(), error)) << error;

    auto read = NotificationCenter::ReadSchedule(folder.string(), error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].body, "Body \"quoted\"");
    EXPECT_EQ((*read)[0].badgeNumber, 3);
    EXPECT_EQ((*read)[1].deliveryTime, (LocalDateTime{2027, 2, 2, 9, 5, 7}));
    EXPECT_EQ((*read)[1].body, "Ünïcode text");
    EXPECT_FALSE((*read)[1].badgeNumber);

    NotificationCenter::CancelAllScheduled(); // a rebuilt, empty schedule replaces the old file
    ASSERT_TRUE(NotificationCenter::Commit(folder.string(), error)) << error;
    read = NotificationCenter::ReadSchedule(folder.string(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->empty());
}

TEST_F(NotificationCenterTest, AMissingOrDamagedScheduleIsAnErrorNotAnEmptyList) {
    std::string error;
    EXPECT_FALSE(NotificationCenter::ReadSchedule(folder.string(), error));
    EXPECT_NE(error.find("no notification schedule"), std::string::npos) << error;

    // Three kinds of damage: text that does not parse, a list that is a number, and an entry whose
    // month is 13.
    for (const char* text : {"not json", "{\"scheduled\": 3}",
                             "{\"scheduled\": [{\"date\": \"2027-13-01\", \"time\": \"18:00:00\", \"title\": \"t\", \"text\": \"x\"}]}"}) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before ReadSchedule opens it.
        std::ofstream(folder / NotificationCenter::kScheduleFile) << text;
        // Cleared so that a message from the previous case cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(NotificationCenter::ReadSchedule(folder.string(), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

} // namespace

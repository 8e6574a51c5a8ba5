/*
 * Checks how NotificationManager turns a list of records into thirty days of local notifications,
 * and how the list is parsed from JSON. The scheduling tests build a component with Make, hand
 * ScheduleFrom a fixed calendar time and read the outcome from NotificationCenter; one test steps
 * a frame instead and compares the written file with that same list. The notification list and the
 * data path are static state, so the fixture sets the path before each test and resets both
 * afterwards.
 */
#include "services/NotificationManager.h"

#include <filesystem>
#include <set>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

NotiData Record(NotiType type, std::string title, std::vector<std::string> texts) {
    NotiData d;
    // Must come before the next line, which moves the title away. The title "friday" gives
    // "channel_friday", the group that the first test expects.
    d.channelID = "channel_" + title;
    d.title = std::move(title);
    d.content = std::move(texts);
    d.notiType = type;
    return d;
}

NotificationConfig FullConfig() {
    NotificationConfig config;
    config.dataList = {Record(NotiType::Friday, "friday", {"f1", "f2"}),
                       Record(NotiType::Weekend, "weekend", {"w1", "w2", "w3"})};
    return config;
}

class NotificationManagerTest : public EngineTest {
protected:
    NotificationManagerTest() {
        // The folder member is ready here although it is declared last, because members are
        // constructed before the constructor's body runs.
        Application::SetPersistentDataPath(folder.string());
    }
    ~NotificationManagerTest() override {
        NotificationCenter::Reset();
        Application::Reset();
    }
    NotificationManager* Make(NotificationConfig config) {
        NotificationManager* m = GameObject::Create("Services")->AddComponent<NotificationManager>();
        // The data goes in before a frame is stepped, so the schedule written on the first frame
        // already uses it.
        m->data = std::move(config);
        return m;
    }
    const std::vector<LocalNotification>& scheduled() { return NotificationCenter::scheduled(); }
    TempFolder folder{"notifications"};
};

TEST_F(NotificationManagerTest, AThursdayMorningStartSchedulesFridayEveningFirst) {
    NotificationManager* m = Make(FullConfig());
    // The odd minutes and seconds must not carry over: 10:17:42 on the 24th leads to exactly
    // 18:00:00 and 22:00:00 on the 25th, and nothing is left for the 24th itself.
    m->ScheduleFrom({2026, 12, 24, 10, 17, 42}); // a Thursday
    ASSERT_GE(scheduled().size(), 4u);
    EXPECT_EQ(scheduled()[0].deliveryTime, (LocalDateTime{2026, 12, 25, 18, 0, 0}));
    EXPECT_EQ(scheduled()[1].deliveryTime, (LocalDateTime{2026, 12, 25, 22, 0, 0}));
    EXPECT_EQ(scheduled()[0].title, "friday");
    EXPECT_EQ(scheduled()[0].group, "channel_friday");
    // Saturday: four weekend notifications at 11, 15, 19 and 22.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scheduled()[2 + i].deliveryTime.day, 26);
        EXPECT_EQ(scheduled()[2 + i].title, "weekend");
    }
    EXPECT_EQ(scheduled()[2].deliveryTime.hour, 11);
    EXPECT_EQ(scheduled()[5].deliveryTime.hour, 22);
}

// From the Monday, 8 weekend days times 4 plus 22 weekdays times 2 make 76; from the Thursday, 9
// times 4 plus 21 times 2 make 78.
TEST_F(NotificationManagerTest, ThirtyDaysAreScheduledTwoPerWeekdayFourPerWeekendDay) {
    NotificationManager* m = Make(FullConfig());
    struct Case {
        LocalDateTime now;
        size_t count;
    };
    // From a Monday: 8 weekend days in the next 30. From a Thursday: 9 (10 is impossible in 30).
    for (const Case& c : {Case{{2026, 12, 21, 9}, 76}, Case{{2026, 12, 24, 9}, 78}}) {
        m->ScheduleFrom(c.now);
        m->ScheduleFrom(c.now); // a second start rebuilds the set rather than adding to it
        EXPECT_EQ(scheduled().size(), c.count) << c.now.DateText();
    }
}

TEST_F(NotificationManagerTest, AStartOnTheLastDayOfAMonthStillLandsOnTheFollowingDays) {
    NotificationManager* m = Make(FullConfig());
    m->ScheduleFrom({2027, 1, 31, 23, 59, 59}); // followed by a 28-day February
    std::set<std::string> days;
    LocalDateTime previous{};
    for (const LocalNotification& n : scheduled()) {
        // The comparison is strict, so two notifications at the same moment fail as well.
        EXPECT_GT(n.deliveryTime, previous) << "times must rise: " << n.deliveryTime.DateText();
        previous = n.deliveryTime;
        days.insert(n.deliveryTime.DateText());
    }
    // The set sorts text, and dates written year first with padded zeros sort by calendar. 28 days
    // of February and two of March make the thirty.
    EXPECT_EQ(*days.begin(), "2027-02-01");
    EXPECT_EQ(*days.rbegin(), "2027-03-02");
    EXPECT_EQ(days.size(), 30u) << "every one of the 30 following days has its notifications";
}

TEST_F(NotificationManagerTest, TextsComeFromTheRecordAndMissingDayTypesScheduleNothing) {
    NotificationConfig fridayOnly;
    fridayOnly.dataList = {Record(NotiType::Friday, "friday", {"the only text"})};
    NotificationManager* m = Make(fridayOnly);
    m->ScheduleFrom({2026, 12, 21, 9}); // four Fridays ahead
    // Two for each Friday and nothing for other days, since the list has no record for them.
    ASSERT_EQ(scheduled().size(), 8u);
    for (const LocalNotification& n : scheduled()) EXPECT_EQ(n.body, "the only text");

    m->data = NotificationConfig{};
    // The eight notifications of the previous call must go too, not just stay without additions.
    m->ScheduleFrom({2026, 12, 21, 9});
    EXPECT_TRUE(scheduled().empty());

    m->data = FullConfig();
    m->ScheduleFrom({2026, 12, 21, 9});
    std::set<std::string> bodies;
    for (const LocalNotification& n : scheduled())
        if (n.title == "weekend") bodies.insert(n.body);
    // The set drops repeats, so it matches only if each text was used and no other appeared; the 8
    // weekend days alone give 32 chances.
    EXPECT_EQ(bodies, (std::set<std::string>{"w1", "w2", "w3"})) << "every text of a record gets drawn";
}

TEST_F(NotificationManagerTest, TheFirstFrameRegistersChannelsAndWritesTheScheduleFile) {
    Make(FullConfig());
    driver.Step(1);
    ASSERT_EQ(NotificationCenter::channels().size(), 2u);
    EXPECT_EQ(NotificationCenter::channels()[1].id, "channel_weekend");
    std::string error;
    auto file = NotificationCenter::ReadSchedule(folder.string(), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->size(), scheduled().size());
    // No start time is passed here, so only a lower bound can be checked: any thirty days hold at
    // least 8 weekend days, hence 76.
    EXPECT_GE(file->size(), 76u);
}

TEST(NotificationConfigTest, ParsesTheShippedShapeAndNamesWhatIsWrong) {
    std::string error;
    auto good = NotificationConfig::FromJsonText(
        R"({"dataList": [{"channelID": "c", "title": "t", "content": ["a"], "notiType": "Weekend"}]})", error);
    ASSERT_TRUE(good) << error;
    ASSERT_NE(good->FindByType(NotiType::Weekend), nullptr);
    EXPECT_EQ(good->FindByType(NotiType::Friday), nullptr);

    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each text breaks one rule: no object at the root, an unknown day type, an empty text list, a
    // missing title. The error must name the field concerned.
    for (const Case& c : {Case{"[]", "dataList"},
                          Case{R"({"dataList": [{"channelID": "c", "title": "t", "content": ["a"], "notiType": "Sunday"}]})", "notiType"},
                          Case{R"({"dataList": [{"channelID": "c", "title": "t", "content": [], "notiType": "Friday"}]})", "content"},
                          Case{R"({"dataList": [{"channelID": "c", "content": ["a"], "notiType": "Friday"}]})", "title"}}) {
        // Cleared so that the message of the previous case cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(NotificationConfig::FromJsonText(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
    }
}

} // namespace

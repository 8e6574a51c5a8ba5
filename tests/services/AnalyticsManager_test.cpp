/*
 * Checks what the analytics service writes to its event file, one JSON object per line, and when
 * it reports the first pause of an install. The fixture points the data path at a temporary folder
 * and replaces the clock with the member now, so played time passes just where a test adds to it.
 * Pause() delivers a trip to the background, and Lines() reads the file back.
 */
#include "services/AnalyticsManager.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "support/TempPreferences.h"
#include "support/TempFolder.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class AnalyticsManagerTest : public EngineTest {
protected:
    AnalyticsManagerTest() {
        Application::SetPersistentDataPath(folder.string());
        AnalyticsManager::SetClock([this] { return now; });
    }
    ~AnalyticsManagerTest() override {
        // The clock function captures this fixture, so it must be taken away before the fixture is
        // gone.
        AnalyticsManager::SetClock(nullptr);
        Application::Reset();
    }
    AnalyticsManager* StartRun() { return GameObject::Create("Services")->AddComponent<AnalyticsManager>(); }
    void Pause() {
        // Both events are queued before one frame, so that single step delivers the pause and the
        // return.
        engine.QueueApplicationPause(true);
        engine.QueueApplicationPause(false);
        driver.Step(1);
    }
    // Reads the whole file anew on each call. A missing file gives an empty list, and a line that
    // is not whole JSON makes the parse throw and fails the test.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder / AnalyticsManager::kEventFile);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    TempPreferences prefs;
    TempFolder folder{"analytics"};
    // A fixed start keeps the results independent of the machine's date.
    AnalyticsManager::Clock::time_point now = AnalyticsManager::Clock::from_time_t(1'800'000'000);
};

TEST_F(AnalyticsManagerTest, TheFirstPauseEverReportsWholeSecondsPlayedOncePerInstall) {
    StartRun();
    // 95.7 s are reported as "95": the fraction is cut off rather than rounded, and the value is
    // sent as text.
    now += 95700ms;
    Pause();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["event"], "times_per_first_section");
    EXPECT_EQ(Lines()[0]["params"], (nlohmann::json{{"timeplayed", "95"}}));
    EXPECT_TRUE(prefs.store().HasKey("FIRSTTIME"));

    now += 60s;
    Pause(); // a later pause in the same run
    // The mark lives in the preferences, so it has to hold across a new run and not just within
    // the one that set it.
    prefs.Restart();
    StartRun(); // and a later run
    now += 300s;
    Pause();
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticsManagerTest, AnUnreadableFirstPauseDateIsLoggedAndRecordedAgain) {
    for (const char* stored : {"garbage", "2019-05-01 10:00:00"}) { // unreadable, and a date too early to count
        prefs.store().SetString("FIRSTTIME", stored);
        // The file is removed so that the single line expected below can come from this case
        // alone.
        std::filesystem::remove(folder / AnalyticsManager::kEventFile);
        LogCapture log;
        AnalyticsManager* analytics = StartRun();
        // An error is expected for "garbage" only. The early date can be read, so it is replaced
        // without one.
        EXPECT_EQ(log.Contains(LogLevel::Error, "FIRSTTIME") || log.Contains(LogLevel::Error, stored),
                  std::string(stored) == "garbage")
            << stored;
        now += 10s;
        Pause();
        ASSERT_EQ(Lines().size(), 1u) << stored;
        EXPECT_EQ(Lines()[0]["params"]["timeplayed"], "10");
        EXPECT_NE(prefs.store().GetString("FIRSTTIME"), stored);
        EXPECT_GT(analytics->firstTimeOnTheGame.year, AnalyticsManager::kLastYearNeverRecorded);
        DestroyImmediate(analytics->gameObject());
    }
}

TEST_F(AnalyticsManagerTest, EventsCarryTheirNamesAndParameters) {
    AnalyticsManager* a = StartRun();
    a->LogEventCheckPoint("3");
    a->LogLevelFailEvent("4", "2");
    a->LogLevelStartNoParamEvent();
    a->LogAdsEvent("ads_a", "Battle", "no fill");
    a->LogAdsEvent("ads_b", "", "");
    a->LogAdsEvent("ads_c", "", "no fill");
    a->LogEvent("ad_impression", {{"ad_source", std::string("net")}, {"value", 0.25}});
    a->SetUserproperties("7");
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 8u);
    // The checkpoint number becomes part of the event name. For ads events, a placement with an
    // error sends both, an empty error leaves the placement alone, and an error without a
    // placement sends no parameters.
    const std::pair<const char*, nlohmann::json> expected[] = {
        {"level_checkpoint3", nlohmann::json::object()},
        {"level_fail", {{"level", "4"}, {"failcount", "2"}}},
        {"level_start", nlohmann::json::object()},
        {"ads_a", {{"placement", "Battle"}, {"error", "no fill"}}},
        {"ads_b", {{"placement", ""}}},
        {"ads_c", nlohmann::json::object()},
        {"ad_impression", {{"ad_source", "net"}, {"value", 0.25}}},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(lines[i]["event"], expected[i].first);
        EXPECT_EQ(lines[i]["params"], expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(lines[7]["userProperty"], "level");
    EXPECT_EQ(lines[7]["params"]["value"], "7");
    EXPECT_TRUE(lines[6]["params"]["value"].is_number()) << "the revenue stays a number";
}

// A failed write used to mark the event sent all the same, losing it for good.
TEST_F(AnalyticsManagerTest, TheFirstPauseIsMarkedSentOnlyOnceItsEventIsWritten) {
    const std::filesystem::path blocked = folder / "not-a-folder";
    // A plain file now stands where the folder is expected, so no event file can be opened below
    // it and the write fails.
    std::ofstream(blocked) << "a file where the data folder should be";
    Application::SetPersistentDataPath(blocked.string());
    StartRun();
    now += 95700ms;
    LogCapture log;
    Pause();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot append"));
    EXPECT_FALSE(prefs.store().HasKey("FIRSTTIME")) << "not sent, so not marked";

    Application::SetPersistentDataPath(folder.string());
    // The second pause comes 125.7 s into the run, yet 95 is reported: the time of the first pause
    // is kept until its event can be written.
    now += 30s;
    Pause();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["params"], (nlohmann::json{{"timeplayed", "95"}})) << "the time of the first pause ever";
    EXPECT_TRUE(prefs.store().HasKey("FIRSTTIME"));
    Pause();
    EXPECT_EQ(Lines().size(), 1u);
}

} // namespace

#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfigControl.h"
#include "support/TempPreferences.h"

using namespace engine;

namespace {

class AdsManagerTest : public EngineTest {
protected:
    AdsManager* Start(int earlierStarts, bool openAdSwitch = true) {
        prefs.store().SetInt("CountOpenGame", earlierStarts);
        prefs.store().SetInt("open_ad_on_off", openAdSwitch ? 1 : 0);
        GameObject* services = GameObject::Create("Services");
        services->AddComponent<RemoteConfigControl>();
        AdsManager* ads = services->AddComponent<AdsManager>();
        driver.Step(1); // first frame: the start is counted
        return ads;
    }
    TempPreferences prefs;
};

TEST_F(AdsManagerTest, AppOpenAdsNeedTheSwitchAndASecondStart) {
    struct Case {
        int earlierStarts;
        bool openAdSwitch;
        bool can;
    };
    for (Case c : {Case{0, true, false}, Case{1, true, true}, Case{5, true, true}, Case{1, false, false}}) {
        AdsManager* ads = Start(c.earlierStarts, c.openAdSwitch);
        EXPECT_EQ(ads->CountOpenGame(), c.earlierStarts + 1);
        EXPECT_EQ(ads->IsCanShowAOA(), c.can) << c.earlierStarts << " " << c.openAdSwitch;
        DestroyImmediate(ads->gameObject());
    }
}

TEST_F(AdsManagerTest, AppOpenRequestsAreCappedByGameTime) {
    AdsManager* ads = Start(3);
    ads->ShowAOA();
    const double first = ads->timeShowAOA();
    EXPECT_NE(first, AdsManager::kNever);
    driver.RunFor(10.0);
    engine.QueueApplicationPause(true);
    engine.QueueApplicationPause(false); // back to the game inside the 30 s cap
    driver.Step(1);
    EXPECT_EQ(ads->timeShowAOA(), first);
    driver.RunFor(25.0);
    engine.QueueApplicationPause(false);
    driver.Step(1);
    EXPECT_GT(ads->timeShowAOA(), first + 30.0) << "a resume after the cap asks again";
}

TEST_F(AdsManagerTest, WithNoAdAvailableInterstitialsCompleteAtOnceAndRewardsNeverPay) {
    AdsManager* ads = Start(0);
    LogCapture log;
    int done = 0;
    ads->ShowInterstitial([&] { ++done; }, "Battle", false);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ad not ready"));
    EXPECT_TRUE(ads->isCanShowAOAWhenBackToGame());

    int rewarded = 0;
    ads->ShowRewarded([&] { ++rewarded; }, "x2_reward");
    driver.Step(10);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(ads->isCanShowAOAWhenBackToGame()) << "a rewarded request blocks app-open ads until an ad event";
}

TEST_F(AdsManagerTest, TheInterstitialLoopAsksEveryRemoteLoopPeriodUntilStopped) {
    prefs.store().SetInt("inter_ad_loop_time", 60);
    AdsManager* ads = Start(0);
    std::vector<bool> told;
    const int listener = AdsManager::AddPrepareShowLoopIntersAdsListener([&](bool show) { told.push_back(show); });
    LogCapture log;
    ads->StartLoopIntersAds();
    driver.RunFor(56.5);
    EXPECT_EQ(log.Count(LogLevel::Info, "Load Full Ads"), 0) << "nothing before the period less the warning";
    driver.RunFor(1.0);
    EXPECT_EQ(log.Count(LogLevel::Info, "Load Full Ads"), 1) << "with no ad ready, one is loaded 3 s ahead";
    EXPECT_EQ(log.Count(LogLevel::Info, "ad not ready"), 0);
    driver.RunFor(3.0); // 60.5 s
    EXPECT_EQ(log.Count(LogLevel::Info, "ad not ready"), 1);
    EXPECT_EQ(told, std::vector<bool>{false}) << "no warning without a ready ad; its end is always told";
    EXPECT_TRUE(ads->isLoopRunning()) << "the loop starts over";
    driver.RunFor(60.0);
    EXPECT_EQ(log.Count(LogLevel::Info, "ad not ready"), 2);

    ads->StartLoopIntersAds(); // a restart replaces the running loop rather than adding one
    ads->StopLoopIntersAds();
    driver.RunFor(130.0);
    EXPECT_EQ(log.Count(LogLevel::Info, "ad not ready"), 2);
    EXPECT_FALSE(ads->isLoopRunning());
    AdsManager::RemovePrepareShowLoopIntersAdsListener(listener);
}

TEST_F(AdsManagerTest, APaidImpressionIsReportedWithItsSixParameters) {
    AdsManager* ads = Start(0);
    ads->gameObject()->AddComponent<AnalyticsManager>();
    LogCapture log;
    ads->OnAdRevenuePaidEvent("unit", {"unit", "network", "Continue", "INTER", 0.0125});
    ASSERT_EQ(log.Count(LogLevel::Info, "ad_impression"), 1);
    for (const char* part : {"\"ad_platform\"", "\"ad_source\":\"network\"", "\"ad_unit_name\":\"unit\"",
                             "\"ad_format\":\"INTER\"", "\"value\":0.0125", "\"currency\":\"USD\""})
        EXPECT_TRUE(log.Contains(LogLevel::Info, part)) << part;
}

} // namespace

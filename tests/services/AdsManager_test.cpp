/*
 * Drives the ad manager through simulated frames and game time, checking when each ad format may
 * show, how failed loads are retried and when a caller's callback runs. Start() stores the
 * preferences, builds a services object and steps one frame, so the manager it returns has already
 * counted its start. Without a fill rate no ad network is added; with one, DesktopAdNetwork
 * answers the loads and shows the ads, and CloseWhenPossible() plays the user closing them. Tests
 * that build several managers keep one network and tell the managers apart by ad unit. Results are
 * read from counters, getters and the captured log.
 */
#include "services/AdsManager.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/ads/DesktopAdNetwork.h"
#include "engine/time/Time.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/RemoteConfigControl.h"
#include "support/TempPreferences.h"

using namespace engine;
using engine::ads::DesktopAdNetwork;

namespace {

class AdsManagerTest : public EngineTest {
protected:
    // The app-open manager is a singleton that outlives a test, so it is reset on both sides: an
    // ad or a state left by one test must not decide the next.
    AdsManagerTest() { AppOpenAdManager::Instance().Reset(); }
    ~AdsManagerTest() override { AppOpenAdManager::Instance().Reset(); }

    // The services as the game makes them; with a fill rate, over the desktop ad network.
    AdsManager* Start(int earlierStarts, bool openAdSwitch = true, std::optional<double> fill = std::nullopt) {
        // Both preferences must be stored before the first frame, which adds this start to the
        // count. With earlierStarts = 1, CountOpenGame() becomes 2, the lowest count that allows
        // app-open ads.
        prefs.store().SetInt("CountOpenGame", earlierStarts);
        prefs.store().SetInt("open_ad_on_off", openAdSwitch ? 1 : 0);
        // One network serves all the managers of a test, so a second call skips this block and its
        // fill has no effect here. A test that changes the rate between managers calls SetFill()
        // itself.
        if (fill && !network) {
            DesktopAdNetwork::Settings settings;
            settings.fill = *fill;
            settings.seed = 3;
            network = engine.AddSystem<DesktopAdNetwork>(settings);
        }
        GameObject* services = GameObject::Create("Services");
        services->SetActive(false); // configured before it wakes, as the template does
        services->AddComponent<RemoteConfigControl>()->defaultOpenAdUnitId = "ca-app-pub-1234567890123456/1234567890";
        AdsManager* ads = services->AddComponent<AdsManager>();
        ads->configuration = {std::string(86, 'k'), "banner" + units, "inter" + units, "video" + units, false};
        services->AddComponent<AnalyticsManager>();
        services->SetActive(true);
        driver.Step(1); // first frame: the start is counted
        return ads;
    }
    // Lets the ad on screen run until it may be closed, then closes it as the player would.
    void CloseWhenPossible() {
        // The limit of 1200 frames turns an ad that cannot be closed into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 60 * 20 && !network->closeAvailable(); ++i) driver.Step(1);
        ASSERT_TRUE(network->closeAvailable());
        network->CloseFullScreen();
        // These frames let the close reach the manager, because callers check callbacks and close
        // times right after this helper.
        driver.Step(2);
    }

    TempPreferences prefs;
    DesktopAdNetwork* network = nullptr;
    std::string units; // a suffix that gives a manager units of its own on a shared network
};

TEST_F(AdsManagerTest, AppOpenAdsNeedTheSwitchAndASecondStart) {
    struct Case {
        int earlierStarts;
        bool openAdSwitch;
        bool can;
    };
    // Both conditions have to hold: {0, true} fails on the count, {1, false} on the switch, and
    // {1, true} is the smallest case that passes.
    for (Case c : {Case{0, true, false}, Case{1, true, true}, Case{5, true, true}, Case{1, false, false}}) {
        AdsManager* ads = Start(c.earlierStarts, c.openAdSwitch);
        EXPECT_EQ(ads->CountOpenGame(), c.earlierStarts + 1);
        EXPECT_EQ(ads->IsCanShowAOA(), c.can) << c.earlierStarts << " " << c.openAdSwitch;
        // The services go before the next case starts its own, so two managers never run side by
        // side on the same preferences.
        DestroyImmediate(ads->gameObject());
    }
}

TEST_F(AdsManagerTest, AppOpenRequestsAreCappedByGameTime) {
    AdsManager* ads = Start(3);
    ads->ShowAOA();
    const double first = ads->timeShowAOA();
    EXPECT_NE(first, AdsManager::kNever);
    // Seen from the first request, the first resume comes at about 10 s and must leave its time
    // unchanged. Another 25 s puts the second resume at about 35 s, past the 30 s cap, and the
    // time moves on.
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
    // No fill rate was given, so there is no network. The callback has to run inside this call,
    // since the count is checked before another frame is stepped.
    ads->ShowInterstitial([&] { ++done; }, "Battle", false);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ad not ready"));
    EXPECT_TRUE(ads->isCanShowAOAWhenBackToGame());

    int rewarded = 0;
    ads->ShowRewarded([&] { ++rewarded; }, "x2_reward");
    // Ten frames leave room for a late answer, so the zero below also rules out a reward paid a
    // little after the request.
    driver.Step(10);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(ads->isCanShowAOAWhenBackToGame()) << "a rewarded request blocks app-open ads until an ad event";
}

TEST_F(AdsManagerTest, TheInterstitialLoopAsksEveryRemoteLoopPeriodUntilStopped) {
    // Stored before Start() so that the loop works with this period: the warning is due at 60 - 3
    // = 57 s and the request at 60 s. The checks at 56.5, 57.5 and 60.5 s lie on either side of
    // those moments.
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
    // More than two full periods pass, so a loop that survived either the restart or the stop
    // would have raised the count above 2.
    driver.RunFor(130.0);
    EXPECT_EQ(log.Count(LogLevel::Info, "ad not ready"), 2);
    EXPECT_FALSE(ads->isLoopRunning());
    // Listeners are registered on the class, not on one manager, and this one writes to a local
    // vector. It has to be removed before that vector goes out of scope.
    AdsManager::RemovePrepareShowLoopIntersAdsListener(listener);
}

TEST_F(AdsManagerTest, APaidImpressionIsReportedWithItsSixParameters) {
    AdsManager* ads = Start(0, true, 1.0);
    // Two seconds cover the load, so the request below finds an interstitial ready.
    driver.RunFor(2.0);
    LogCapture log;
    ads->ShowInterstitial({}, "Continue", false);
    driver.Step(2);
    ASSERT_EQ(log.Count(LogLevel::Info, "ad_impression"), 1);
    for (const char* part : {"\"ad_platform\":\"HouseAds\"", "\"ad_source\":\"House\"", "\"ad_unit_name\":\"inter\"",
                             "\"ad_format\":\"INTER\"", "\"value\":0.0125", "\"currency\":\"USD\""})
        EXPECT_TRUE(log.Contains(LogLevel::Info, part)) << part;
}

TEST_F(AdsManagerTest, RetryDelaysDoubleFromTwoSecondsUpToSixtyFour) {
    // The delay is 2 to the power of the attempt, held at 64 from the sixth on: attempt 3 gives 8
    // s, and attempt 7 gives 64 s rather than 128.
    const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 1; attempt <= 8; ++attempt) EXPECT_EQ(AdsManager::RetryDelay(attempt), expected[attempt - 1]) << attempt;
}

TEST_F(AdsManagerTest, FailedLoadsRetryAfterTheBackOffAndASuccessResetsTheCounter) {
    AdsManager* ads = Start(0, true, 0.0);
    std::vector<double> failures; // game times at which the interstitial's failure count rose
    int seen = 0;
    // Stepping single frames dates each failure to the frame. The seven gaps below add up to 197
    // s, so the eighth failure falls near 198 s and fits well inside the 240 s.
    while (Time::time() < 240.0) {
        driver.Step(1);
        if (ads->interstitialRetryAttempt() != seen) {
            seen = ads->interstitialRetryAttempt();
            failures.push_back(Time::time());
        }
    }
    ASSERT_GE(failures.size(), 8u);
    // Each answer comes one load (1 s) after the retry that the previous failure scheduled.
    const std::vector<double> gaps = {3, 5, 9, 17, 33, 65, 65};
    for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(failures[i + 1] - failures[i], gaps[i], 0.05) << i;
    EXPECT_GE(ads->rewardedRetryAttempt(), 7) << "each format backs off on its own";
    network->SetFill(1.0);
    // At worst a full 64 s delay has just begun, and its load takes 1 s more. 70 s therefore
    // reaches a filled retry for both formats.
    driver.RunFor(70.0);
    EXPECT_EQ(ads->interstitialRetryAttempt(), 0);
    EXPECT_EQ(ads->rewardedRetryAttempt(), 0);
}

// Each way an interstitial request can end runs its callback exactly once.
TEST_F(AdsManagerTest, TheInterstitialCallbackRunsExactlyOnceOnEveryPath) {
    struct Case {
        const char* path;
        double fill;
        const char* log;
    };
    for (const Case& c : {Case{"shown and closed", 1.0, "ad ready, show ad"}, Case{"not ready", 0.0, "ad not ready"},
                          Case{"display failed", 1.0, "failed to show"}, Case{"miss time", 1.0, "miss time"}}) {
        SCOPED_TRACE(c.path);
        // Every path gets units of its own, so an ad loaded for the previous manager cannot answer
        // for this one.
        units = c.path;
        AdsManager* ads = Start(0, true, c.fill);
        // The network dates from the first case with its fill of 1.0, so the "not ready" case
        // depends on this call to get no ads.
        network->SetFill(c.fill);
        driver.RunFor(2.0);
        const std::string path = c.path;
        if (path == "miss time") {
            ads->ShowInterstitial({}, "Battle", false);
            CloseWhenPossible();
            driver.RunFor(1.0); // the next one is loaded, but the interval has not passed
        }
        // The interstitial is loaded and may be shown, but the screen is taken. That reaches the
        // display failure instead of the "not ready" path.
        if (path == "display failed") ads->ShowRewarded({}, "x2_reward"); // a video is on screen
        LogCapture log;
        int done = 0;
        ads->ShowInterstitial([&] { ++done; }, "Continue", false);
        if (path == "shown and closed") {
            driver.RunFor(2.0);
            EXPECT_EQ(done, 0) << "not while the ad is up";
            CloseWhenPossible();
        }
        driver.RunFor(12.0);
        // In the "display failed" case the video may still be up here. Closing it must not run the
        // interstitial's callback a second time, which is why the count is checked after this.
        if (network->showing() != DesktopAdNetwork::FullScreen::None) CloseWhenPossible();
        driver.RunFor(1.0);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.log));
        DestroyImmediate(ads->gameObject());
    }
}

TEST_F(AdsManagerTest, InterstitialsAreAtLeastTheCappingTimeAfterTheLastFullScreenClose) {
    AdsManager* ads = Start(0, true, 1.0);
    driver.RunFor(2.0);
    ads->ShowInterstitial({}, "Battle", false);
    CloseWhenPossible();
    const double closed = ads->timeCloseIntersAds();
    EXPECT_NEAR(closed, Time::time(), 0.1);
    driver.RunFor(10.0);
    LogCapture log;
    int done = 0;
    // Only 10 s have passed since the close, so this request is turned down and its callback runs
    // at once, before the caller can be left waiting.
    ads->ShowInterstitial([&] { ++done; }, "Next_SelectGun", false);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "miss time"));
    // 10 + 21 = 31 s since the close, just over the limit. This request shows an ad, so done stays
    // at 1 until that ad is closed and then becomes 2.
    driver.RunFor(21.0); // past 30 s since the close
    ads->ShowInterstitial([&] { ++done; }, "Continue", false);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ad ready, show ad"));
    EXPECT_EQ(done, 1);
    CloseWhenPossible();
    EXPECT_EQ(done, 2);
}

TEST_F(AdsManagerTest, ARewardedVideoPaysOnlyWhenWatchedAndRestartsTheInterstitialInterval) {
    struct Case {
        const char* what;
        double watched;
        int paid;
    };
    // The reward hangs on the time watched, not on the close: 3 s pays nothing and 10.5 s pays
    // once, although both videos are closed in the same way.
    for (const Case& c : {Case{"closed early", 3.0, 0}, Case{"watched to the end", 10.5, 1}}) {
        SCOPED_TRACE(c.what);
        units = c.what;
        AdsManager* ads = Start(0, true, 1.0);
        driver.RunFor(2.0);
        int paid = 0;
        ads->ShowRewarded([&] { ++paid; }, "x2_reward");
        EXPECT_FALSE(ads->isCanShowAOAWhenBackToGame());
        driver.RunFor(c.watched);
        // Closed directly, because waiting in CloseWhenPossible() could let the "closed early"
        // video run on for longer than its 3 s.
        network->CloseFullScreen();
        driver.Step(2);
        EXPECT_EQ(paid, c.paid);
        EXPECT_NEAR(ads->timeCloseIntersAds(), Time::time(), 0.1) << "the close restarts the interval";
        EXPECT_TRUE(ads->isCanShowAOAWhenBackToGame());
        LogCapture log;
        ads->ShowInterstitial({}, "Continue", false);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "miss time"));
        DestroyImmediate(ads->gameObject());
    }
}

TEST_F(AdsManagerTest, NoAppOpenAdOnTheReturnFromAnInterstitialButOnAPlainReturn) {
    AdsManager* ads = Start(3, true, 1.0);
    driver.RunFor(35.0); // the app-open ad and an interstitial are loaded; no cap is in the way
    ASSERT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
    LogCapture log;
    ads->ShowInterstitial({}, "Continue", false);
    CloseWhenPossible(); // the game went to the background for the ad and comes back
    driver.RunFor(1.0);
    EXPECT_EQ(log.Count(LogLevel::Info, "Displayed app open ad"), 0);
    // The unset time shows that the return made no app-open request at all, which says more than
    // that no ad appeared.
    EXPECT_EQ(ads->timeShowAOA(), AdsManager::kNever);

    // The same pause and resume, now without an ad as its cause. The interstitial must have
    // blocked just its own return, not the ones after it.
    engine.QueueApplicationPause(true);
    engine.QueueApplicationPause(false);
    driver.Step(3);
    EXPECT_EQ(log.Count(LogLevel::Info, "Displayed app open ad"), 1) << "a return from elsewhere shows it";
    EXPECT_EQ(network->showing(), DesktopAdNetwork::FullScreen::AppOpen);
}

TEST_F(AdsManagerTest, WithAnAdReadyTheLoopWarnsThreeSecondsAheadShowsItAndStartsOver) {
    prefs.store().SetInt("inter_ad_loop_time", 60);
    AdsManager* ads = Start(0, true, 1.0);
    std::vector<bool> told;
    const int listener = AdsManager::AddPrepareShowLoopIntersAdsListener([&](bool show) { told.push_back(show); });
    ads->StartLoopIntersAds();
    // The checks fall at 56.9, 57.1 and 60.1 s, close around the warning at 57 s and the ad at 60
    // s.
    driver.RunFor(56.9);
    EXPECT_TRUE(told.empty());
    driver.RunFor(0.2);
    EXPECT_EQ(told, std::vector<bool>{true}) << "57 s: the warning";
    driver.RunFor(3.0);
    EXPECT_EQ(network->showing(), DesktopAdNetwork::FullScreen::Interstitial) << "60 s: the ad";
    CloseWhenPossible();
    // By the close the listener has had one true and one false, so whatever the warning opened is
    // told to go away again.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ads->isLoopRunning());
    AdsManager::RemovePrepareShowLoopIntersAdsListener(listener);
}

// At half fill some requests find an ad and some do not; each still completes exactly once.
TEST_F(AdsManagerTest, AtHalfFillEveryRequestCompletesExactlyOnce) {
    // Without a capping time no request can end as "miss time", which leaves the fill alone to
    // decide between an ad and none.
    prefs.store().SetInt("inter_ad_capping_time", 0);
    AdsManager* ads = Start(0, true, 0.5);
    std::string shown;
    int done = 0;
    for (int i = 0; i < 24; ++i) {
        driver.RunFor(1.6); // the reload after a close has answered, filled or not
        LogCapture log;
        const int before = done;
        ads->ShowInterstitial([&] { ++done; }, "Continue", false);
        const bool up = network->showing() == DesktopAdNetwork::FullScreen::Interstitial;
        shown += up ? 'S' : '-';
        if (up) {
            EXPECT_EQ(done, before);
            CloseWhenPossible();
        }
        // With an ad, the callback waited for the close; without one, it ran inside the request.
        // Either way exactly one call has been added by now.
        EXPECT_EQ(done, before + 1) << "request " << i;
    }
    // The string holds one letter per request. Both letters must occur, or the run would have
    // tested just one of the two paths.
    EXPECT_NE(shown.find('S'), std::string::npos) << shown;
    EXPECT_NE(shown.find('-'), std::string::npos) << shown;
}

} // namespace

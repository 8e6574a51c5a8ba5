/*
 * Drives the desktop ad network through a headless engine and checks which events its callers get
 * and in what order. Install wires the network's callbacks and a pause probe to one shared list,
 * so pausing and resuming the game can be placed among the ad's own events. Answers come only as
 * the driver advances time: tests run 1.1 s after a load, and a frame or two after a show or a
 * close, before they look at the list.
 */
#include "engine/ads/DesktopAdNetwork.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/platform/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::ads;

namespace {

// Records the application's pause notifications among the network's events, in order.
class PauseProbe : public Component {
public:
    // Points at the fixture's list and is not owned; it must be set before the first pause
    // notification, which writes through it unchecked.
    std::vector<std::string>* events = nullptr;

protected:
    void OnApplicationPause(bool paused) override { events->push_back(paused ? "pause" : "resume"); }
};

class DesktopAdNetworkTest : public EngineTest {
protected:
    // Adds the network, hooks up the recording and initializes it, in that order, so that no event
    // is missed. Tests that need the loads to fill can pass default settings.
    DesktopAdNetwork* Install(DesktopAdNetwork::Settings settings) {
        network = engine.AddSystem<DesktopAdNetwork>(std::move(settings));
        GameObject::Create("Probe")->AddComponent<PauseProbe>()->events = &events;
        MediationCallbacks& c = network->callbacks();
        // Builds a callback that ignores its arguments and adds a fixed name. The name is captured
        // by copy because the callback outlives this call. Interstitials and rewarded videos share
        // the same names; only the paid entry tells them apart, by its format.
        auto record = [this](std::string name) { return [this, name](const std::string&, const AdInfo&) { events.push_back(name); }; };
        c.interstitialLoaded = record("loaded");
        c.interstitialLoadFailed = [this](const std::string&, const ErrorInfo&) { events.push_back("load failed"); };
        c.interstitialDisplayed = record("displayed");
        c.interstitialDisplayFailed = [this](const std::string&, const ErrorInfo&, const AdInfo&) { events.push_back("display failed"); };
        c.interstitialHidden = record("hidden");
        c.rewardedLoaded = record("loaded");
        c.rewardedDisplayed = record("displayed");
        c.rewardedHidden = record("hidden");
        c.rewardedReceivedReward = [this](const std::string&, const Reward&, const AdInfo&) { events.push_back("reward"); };
        c.bannerLoaded = record("banner loaded");
        c.revenuePaid = [this](const std::string&, const AdInfo& info) { events.push_back("paid " + info.format); };
        network->Initialize([] {});
        // Gives the initialization time to finish before a test's first load.
        driver.RunFor(0.2);
        return network;
    }
    void TapClose() {
        RectTransform* close = UISystem::FindElement("AdCloseBtn");
        // A fatal assertion in a helper returns from the helper only; the calling test goes on.
        ASSERT_NE(close, nullptr);
        close->GetComponent<Button>()->Press();
    }

    DesktopAdNetwork* network = nullptr;
    std::vector<std::string> events;
};

struct FillCase {
    const char* name;
    double fill;
    int minFilled, maxFilled; // of 200 loads
};
// GoogleTest finds this by argument type and prints the row's name in place of its raw bytes.
[[maybe_unused]] void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class DesktopAdNetworkFill : public DesktopAdNetworkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(DesktopAdNetworkFill, LoadsFillAtTheConfiguredRateAndASeedRepeatsTheDraws) {
    const FillCase c = GetParam();
    // Each call adds a fresh network, so its draws start again from the seed. The outcome of each
    // load becomes one character, in order, which lets two runs be compared as strings.
    auto run = [&](std::uint32_t seed) {
        DesktopAdNetwork::Settings settings;
        settings.fill = c.fill;
        settings.seed = seed;
        DesktopAdNetwork* ads = engine.AddSystem<DesktopAdNetwork>(settings);
        ads->Initialize([] {});
        driver.RunFor(0.2);
        std::string outcomes;
        // These callbacks refer to a local string, so all answers must have arrived before the
        // lambda returns; the 1.1 s run below sees to that.
        ads->callbacks().interstitialLoaded = [&](const std::string&, const AdInfo&) { outcomes += 'F'; };
        ads->callbacks().interstitialLoadFailed = [&](const std::string&, const ErrorInfo&) { outcomes += '-'; };
        for (int i = 0; i < 200; ++i) ads->LoadInterstitial("unit" + std::to_string(i));
        driver.RunFor(1.1);
        return outcomes;
    };
    const std::string first = run(7);
    // Fatal, because the counts below mean nothing unless each of the 200 loads has answered.
    ASSERT_EQ(first.size(), 200u) << "every load answers once";
    const auto filled = static_cast<int>(std::count(first.begin(), first.end(), 'F'));
    EXPECT_GE(filled, c.minFilled);
    EXPECT_LE(filled, c.maxFilled);
    EXPECT_EQ(run(7), first) << "the same seed draws the same fills";
}

// Rates of 1 and 0 must hold exactly. At 0.5 about 100 of 200 are expected, and 70 to 130 leaves
// more than four standard deviations on either side.
INSTANTIATE_TEST_SUITE_P(Rates, DesktopAdNetworkFill,
                         ::testing::Values(FillCase{"All", 1.0, 200, 200}, FillCase{"None", 0.0, 0, 0},
                                           FillCase{"Half", 0.5, 70, 130}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopAdNetworkTest, AnInjectedRandomSourceDecidesTheFill) {
    DesktopAdNetwork::Settings settings;
    settings.fill = 0.5;
    // With a rate of 0.5 the draw 0.9 fails and 0.1 fills: a load fills when its draw lies below
    // the rate.
    std::vector<double> draws = {0.9, 0.1};
    // Each call uses up one value, so the list must hold as many draws as the test makes loads.
    settings.random = [&] { double d = draws.front(); draws.erase(draws.begin()); return d; };
    Install(settings);
    network->LoadInterstitial("a");
    network->LoadInterstitial("b");
    driver.RunFor(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"load failed", "loaded"}));
}

TEST_F(DesktopAdNetworkTest, WithoutANetworkNothingFills) {
    Install({});
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    network->LoadInterstitial("inter");
    driver.RunFor(1.1);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The same unit is loaded again: a failed load does not block a later one.
    network->LoadInterstitial("inter");
    driver.RunFor(1.1);
    // The reachability is static and would carry over into later tests.
    Application::Reset();
    EXPECT_EQ(events, (std::vector<std::string>{"load failed", "loaded"}));
}

TEST_F(DesktopAdNetworkTest, AnInterstitialClosesOnlyAfterItsCountdownAndResumesTheGameBeforeItsHiddenEvent) {
    Install({});
    network->LoadInterstitial("inter");
    EXPECT_TRUE(events.empty()) << "a load never answers inside the call";
    driver.RunFor(1.1);
    ASSERT_TRUE(network->IsInterstitialReady("inter"));
    // Drops the load's entry, so the lists below start with the show.
    events.clear();
    network->ShowInterstitial("inter", "Continue");
    // The state changes inside the call, while the events arrive with the following frames.
    EXPECT_EQ(network->showing(), DesktopAdNetwork::FullScreen::Interstitial);
    driver.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "displayed", "paid INTER"}));
    EXPECT_FALSE(network->IsInterstitialReady("inter")) << "a shown ad is used up";

    TapClose(); // the button is not there yet: nothing happens
    // About 2 seconds in, the countdown is still running; the 1.1 s further on take it past 3
    // seconds.
    driver.RunFor(2.0);
    EXPECT_FALSE(network->closeAvailable());
    EXPECT_EQ(network->showing(), DesktopAdNetwork::FullScreen::Interstitial);
    driver.RunFor(1.1);
    ASSERT_TRUE(network->closeAvailable());
    TapClose();
    driver.Step(2);
    EXPECT_EQ(network->showing(), DesktopAdNetwork::FullScreen::None);
    // The game is already running again when the hidden handler is called, so that handler may
    // rely on it.
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "displayed", "paid INTER", "resume", "hidden"}));
}

TEST_F(DesktopAdNetworkTest, ShowingWithoutAReadyAdOrOverAnotherAdFailsToDisplay) {
    Install({});
    network->ShowInterstitial("inter", "Battle");
    driver.Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"display failed"}));
    network->LoadInterstitial("inter");
    network->LoadRewardedAd("video");
    driver.RunFor(1.1);
    network->ShowRewardedAd("video", "x2_reward");
    // Removes the load entries and the first refusal. The video's own events still follow, since
    // they come with the next frames and not inside the show call.
    events.clear();
    network->ShowInterstitial("inter", "Continue");
    driver.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "displayed", "paid REWARDED", "display failed"}));
    EXPECT_TRUE(network->IsInterstitialReady("inter")) << "the refused interstitial is kept";
}

TEST_F(DesktopAdNetworkTest, ARewardedVideoGrantsItsRewardOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        double watched;
        std::vector<std::string> ending;
    };
    // One network serves both cases; each case loads its own video because a shown one is used up.
    Install({});
    for (const Case& c : {Case{"closed early", 4.0, {"resume", "hidden"}},
                          Case{"watched to the end", 10.1, {"resume", "reward", "hidden"}}}) {
        network->LoadRewardedAd("video");
        driver.RunFor(1.1);
        network->ShowRewardedAd("video", "x2_reward");
        driver.RunFor(c.watched);
        EXPECT_TRUE(network->closeAvailable()) << "a video can always be skipped";
        // Only the ending is compared, so the load and display entries are dropped first.
        events.clear();
        TapClose();
        driver.Step(2);
        EXPECT_EQ(events, c.ending) << c.what;
    }
}

TEST_F(DesktopAdNetworkTest, AViewerClosesEachAdAtTheFirstMomentThatLosesNothing) {
    DesktopAdNetwork::Settings settings;
    // The network closes its ads itself here, so no test code presses the button.
    settings.autoClose = true;
    Install(settings);
    network->LoadInterstitial("inter");
    network->LoadRewardedAd("video");
    driver.RunFor(1.1);
    network->ShowInterstitial("inter", "Continue");
    // 2.9 s is just short of the countdown, and the 0.2 s after it lead just past it.
    driver.RunFor(2.9);
    EXPECT_EQ(network->showing(), DesktopAdNetwork::FullScreen::Interstitial);
    driver.RunFor(0.2);
    EXPECT_EQ(network->showing(), DesktopAdNetwork::FullScreen::None) << "closed with its countdown";
    events.clear();
    network->ShowRewardedAd("video", "x2_reward");
    // The close button would have worked long before, but leaving early would lose the reward; the
    // video is still open at 9.9 s and gone by 10.2 s.
    driver.RunFor(9.9);
    EXPECT_EQ(network->showing(), DesktopAdNetwork::FullScreen::Rewarded) << "not skipped";
    driver.RunFor(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "displayed", "paid REWARDED", "resume", "reward", "hidden"}));
}

TEST_F(DesktopAdNetworkTest, TheBannerIsOnScreenOnlyLoadedAndShownAndPaysOncePerLoad) {
    Install({});
    network->CreateBanner("banner", BannerPosition::TopCenter);
    // The request is remembered: once loaded, the banner appears without a second call. Creating
    // it is also what starts its load.
    network->ShowBanner("banner");
    EXPECT_FALSE(network->bannerOnScreen()) << "not loaded yet";
    driver.RunFor(1.1);
    EXPECT_TRUE(network->bannerOnScreen());
    network->HideBanner("banner");
    EXPECT_FALSE(network->bannerOnScreen());
    // Showing it again after a hide is neither a new load nor a new payment.
    network->ShowBanner("banner");
    driver.Step(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "paid BANNER"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "banner loaded"), 1);
}

TEST_F(DesktopAdNetworkTest, AnAppOpenAdIsShownOnceAndReportsItsEvents) {
    Install({});
    std::shared_ptr<AppOpenAd> ad;
    // The callback hands over shared ownership, and the test keeps the ad alive through its own
    // pointer. The error argument is ignored, because a failed load would leave the pointer null
    // and stop the test at the assertion.
    network->LoadAppOpenAd("ca-app-pub-0000000000000000/0000000000", ScreenOrientation::Landscape,
                           [&](std::shared_ptr<AppOpenAd> loaded, const ErrorInfo*) { ad = std::move(loaded); });
    driver.RunFor(1.1);
    ASSERT_NE(ad, nullptr);
    std::vector<std::string> seen;
    // The handlers are set before the show so that the first events are not missed.
    ad->OnAdFullScreenContentOpened = [&] { seen.push_back("opened"); };
    ad->OnAdImpressionRecorded = [&] { seen.push_back("impression"); };
    ad->OnAdPaid = [&](const AdValue& v) { seen.push_back("paid " + v.currencyCode); };
    ad->OnAdFullScreenContentClosed = [&] { seen.push_back("closed"); };
    ad->OnAdFullScreenContentFailed = [&](const ErrorInfo&) { seen.push_back("failed"); };
    ad->Show();
    // Long enough for the close button to work, which the ad shares by name with the other
    // full-screen kinds.
    driver.RunFor(3.1);
    TapClose();
    driver.Step(2);
    // An ad object can be shown once; the second try reports a failure and opens nothing.
    ad->Show();
    driver.Step(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid USD", "closed", "failed"}));
}

} // namespace

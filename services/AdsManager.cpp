/*
 * Loads, shows and reloads the game's ads: interstitials, rewarded videos and the banner through
 * the mediation SDK, app-open ads through their own manager. Awake() starts the SDK, whose
 * completion registers the event handlers and requests the first ads; from then on the events
 * drive the work, each closed or failed ad scheduling the next load. Two values tie the formats
 * together: a flag that holds back the app-open ad around full-screen ads, and the time the last
 * full-screen ad closed, which spaces out interstitials. An optional loop shows interstitials at
 * intervals and warns its listeners beforehand.
 */
#include "services/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ads/MediationSdk.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/RemoteConfigControl.h"

using engine::ads::AdInfo;
using engine::ads::ErrorInfo;

namespace {
// Holds a reference and not a plain pointer, so Instance() gives null once the manager is gone.
engine::Ref<AdsManager>& InstanceRef() {
    static engine::Ref<AdsManager> instance;
    return instance;
}

// The remote values, or their defaults when the configuration component is missing.
bool OpenAdSwitch() {
    const RemoteConfigControl* config = RemoteConfigControl::Instance();
    return config ? config->open_ad_on_off : RemoteConfigControl::kDefaultOpenAdOnOff;
}
int InterCappingTime() {
    const RemoteConfigControl* config = RemoteConfigControl::Instance();
    return config ? config->inter_ad_capping_time : RemoteConfigControl::kDefaultCappingTime;
}
int OpenAdCappingTime() {
    const RemoteConfigControl* config = RemoteConfigControl::Instance();
    return config ? config->open_ad_capping_time : RemoteConfigControl::kDefaultCappingTime;
}
int InterLoopTime() {
    const RemoteConfigControl* config = RemoteConfigControl::Instance();
    return config ? config->inter_ad_loop_time : RemoteConfigControl::kDefaultLoopTime;
}

// Listeners are known by number because two std::function objects cannot be compared for removal.
struct LoopListener {
    int id;
    std::function<void(bool)> listener;
};
// Lives outside the manager, so listeners can register before it exists and stay registered after
// it is gone.
std::vector<LoopListener>& LoopListeners() {
    static std::vector<LoopListener> listeners;
    return listeners;
}

// Calling an empty std::function throws, so requests without a callback have to pass through this
// test.
void Run(const AdsManager::Action& action) {
    if (action) action();
}

} // namespace

AdsManager* AdsManager::Instance() { return InstanceRef().get(); }

// Doubles with each failure: attempt 1 waits 2 s, attempt 2 waits 4 s and attempt 3 waits 8 s,
// until the exponent reaches its cap. A negative attempt counts as 0 and waits 1 s.
double AdsManager::RetryDelay(int attempt) { return std::pow(2.0, std::min(kMaxRetryExponent, std::max(0, attempt))); }

// May be null in a run without advertising, so callers test it; the exceptions are calls made from
// an SDK event or after a readiness check.
engine::ads::MediationSdk* AdsManager::Sdk() { return engine::ads::MediationSdk::Current(); }

// ---------------------------------------------------------------------------------------------
// Start-up

void AdsManager::Awake() {
    // Set before the SDK starts, so code reached from its start-up already finds the manager.
    InstanceRef() = this;
    InitializeSdk();
}

void AdsManager::InitializeSdk() {
    engine::ads::MediationSdk* sdk = Sdk();
    if (!sdk) {
        engine::Log::Info("Ads: no advertising SDK in this run; every ad request completes without an ad");
        return;
    }
    sdk->SetSdkKey(configuration.sdkKey);
    // Completion may come after the manager is destroyed; the reference then tests false and
    // nothing happens.
    sdk->Initialize([self = engine::Ref<AdsManager>(this)] {
        if (self) self->OnSdkInitialized();
    });
}

void AdsManager::OnSdkInitialized() {
    engine::Log::Info("Ads: SDK initialised");
    // Handlers go in before the first load, or an early answer from the SDK would find no one
    // listening and no retry would follow.
    RegisterAdEvents();
    LoadInterstitial();
    // The interstitial is requested at once, the other two after a pause, so the requests do not
    // all start together.
    StartRoutine(After(kReloadDelay, &AdsManager::LoadRewardedAd));
    StartRoutine(After(kReloadDelay, &AdsManager::LoadBanner));
}

// Each handler goes through a reference that turns stale with the manager, since the SDK outlives it.
void AdsManager::RegisterAdEvents() {
    engine::ads::MediationCallbacks& c = Sdk()->callbacks();
    const engine::Ref<AdsManager> self(this);
    // Three adapters, one for each handler signature. Each turns a member function into a callback
    // that checks the reference before calling it.
    auto ad = [self](void (AdsManager::*handler)(const std::string&, const AdInfo&)) {
        return [self, handler](const std::string& unit, const AdInfo& info) { if (self) (self.get()->*handler)(unit, info); };
    };
    auto error = [self](void (AdsManager::*handler)(const std::string&, const ErrorInfo&)) {
        return [self, handler](const std::string& unit, const ErrorInfo& e) { if (self) (self.get()->*handler)(unit, e); };
    };
    auto adError = [self](void (AdsManager::*handler)(const std::string&, const ErrorInfo&, const AdInfo&)) {
        return [self, handler](const std::string& unit, const ErrorInfo& e, const AdInfo& info) {
            if (self) (self.get()->*handler)(unit, e, info);
        };
    };
    c.revenuePaid = ad(&AdsManager::OnAdRevenuePaidEvent);
    c.interstitialLoaded = ad(&AdsManager::OnInterstitialLoadedEvent);
    c.interstitialLoadFailed = error(&AdsManager::OnInterstitialLoadFailedEvent);
    c.interstitialDisplayed = ad(&AdsManager::OnInterstitialDisplayedEvent);
    c.interstitialDisplayFailed = adError(&AdsManager::OnInterstitialDisplayFailedEvent);
    c.interstitialClicked = ad(&AdsManager::OnInterstitialClickedEvent);
    c.interstitialHidden = ad(&AdsManager::OnInterstitialHiddenEvent);
    c.rewardedLoaded = ad(&AdsManager::OnRewardedAdLoadedEvent);
    c.rewardedLoadFailed = error(&AdsManager::OnRewardedAdLoadFailedEvent);
    c.rewardedDisplayFailed = adError(&AdsManager::OnRewardedAdDisplayFailedEvent);
    c.rewardedDisplayed = ad(&AdsManager::OnRewardedAdDisplayedEvent);
    c.rewardedClicked = ad(&AdsManager::OnRewardedAdClickedEvent);
    c.rewardedHidden = ad(&AdsManager::OnRewardedAdHiddenEvent);
    // The reward event has a signature of its own that none of the adapters fits, so it is wrapped
    // by hand.
    c.rewardedReceivedReward = [self](const std::string& unit, const engine::ads::Reward& reward, const AdInfo& info) {
        if (self) self->OnRewardedAdReceivedRewardEvent(unit, reward, info);
    };
    c.bannerLoaded = ad(&AdsManager::OnBannerAdLoadedEvent);
    c.bannerLoadFailed = error(&AdsManager::OnBannerAdLoadFailedEvent);
}

void AdsManager::Start() {
    _timeCloseIntersAds = kNever;
    _timeShowAOA = kNever;
    // Must come before the check below, which reads this count: the present opening is included,
    // so with a minimum of 2 the second opening would already qualify.
    SetCountOpenGame(CountOpenGame() + 1);
    _isCanShowAOAWhenBackToGame = true;
    if (IsCanShowAOA()) AppOpenAdManager::Instance().LoadAd();
    if (configuration.loopIntersAds) StartLoopIntersAds();
}

engine::Routine AdsManager::After(double seconds, void (AdsManager::*load)()) {
    // The delay and the method are parameters of the coroutine and so live in its frame through
    // the wait.
    co_await engine::Wait{static_cast<float>(seconds)};
    (this->*load)();
}

int AdsManager::CountOpenGame() const { return engine::Preferences::GetInt(kCountOpenGameKey, 0); }

void AdsManager::SetCountOpenGame(int count) {
    engine::Preferences::SetInt(kCountOpenGameKey, count);
    // Written out at once, so the count does not depend on a later save.
    engine::Preferences::Save();
}

// ---------------------------------------------------------------------------------------------
// App-open

bool AdsManager::IsCanShowAOA() const { return OpenAdSwitch() && CountOpenGame() >= kMinOpensForAppOpenAd; }

void AdsManager::ShowAOA() {
    if (!_isCanShowAOAWhenBackToGame || !IsCanShowAOA()) return;
    const double now = engine::Time::time();
    // Shown at 100 s with a cap of 30 s, the ad is refused at 129 s and allowed again at 130 s.
    if (now < _timeShowAOA + OpenAdCappingTime()) return;
    // The interval runs from the request and is stamped before the app-open manager is asked,
    // whatever comes of it.
    _timeShowAOA = now;
    AppOpenAdManager::Instance().ShowAdIfAvailable([] {});
}

void AdsManager::OnApplicationPause(bool paused) {
    // Only the return to the game matters; going to the background shows nothing.
    if (!paused) ShowAOA();
}

// ---------------------------------------------------------------------------------------------
// Interstitial

bool AdsManager::IsInterstitialReady() const {
    engine::ads::MediationSdk* sdk = Sdk();
    return sdk && sdk->IsInitialized() && sdk->IsInterstitialReady(configuration.interstitialAdUnitId);
}

// The callback means "go on with the game", not "an ad was seen". It runs inside this call when
// nothing is shown, and otherwise from the hidden or display-failed event, so callers must be
// ready for both timings.
void AdsManager::ShowInterstitial(Action actionDone, const std::string& position, bool ignoreCapping) {
    // A full-screen ad can itself pause the app, and the resume after it would otherwise bring an
    // app-open ad on top. The paths below that show nothing raise the flag again.
    _isCanShowAOAWhenBackToGame = false;
    // Closed at 100 s with a cap of 30 s, a request at 120 s goes on without an ad. ignoreCapping
    // skips this test only, not the readiness test.
    if (engine::Time::time() < _timeCloseIntersAds + InterCappingTime() && !ignoreCapping) {
        engine::Log::Info("miss time");
        _isCanShowAOAWhenBackToGame = true;
        Run(actionDone);
        return;
    }
    // An interstitial still on screen keeps its own callback; this request completes at once.
    if (IsInterstitialReady() && !interstitialOnScreen_) {
        engine::Log::Info("ad ready, show ad");
        interstitialOnScreen_ = true;
        // Stored before the SDK is asked to show, so an event that arrives during the call finds
        // the callback in place.
        _callBackInters = std::move(actionDone);
        Sdk()->ShowInterstitial(configuration.interstitialAdUnitId, position);
        return;
    }
    // Nothing can be shown now, so a load is requested for the next time.
    LoadInterstitial();
    _isCanShowAOAWhenBackToGame = true;
    engine::Log::Info("ad not ready");
    Run(actionDone);
}

void AdsManager::LoadInterstitial() {
    engine::Log::Info("Load Full Ads");
    engine::ads::MediationSdk* sdk = Sdk();
    if (!sdk || !sdk->IsInitialized()) return;
    // A ready ad is kept for the next request instead of being loaded again, which makes this
    // method harmless to call repeatedly.
    if (sdk->IsInterstitialReady(configuration.interstitialAdUnitId)) {
        engine::Log::Info("Load Full Ads - AdsIsReady - Not Load");
        return;
    }
    sdk->LoadInterstitial(configuration.interstitialAdUnitId);
}

// A success ends the run of failures, so the next failure waits 2 s again.
void AdsManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) { _interstitialRetryAttempt = 0; }

void AdsManager::OnInterstitialLoadFailedEvent(const std::string& adUnit, const ErrorInfo& error) {
    // Raised before the delay is worked out, so the first failure waits 2 s and not 1 s.
    ++_interstitialRetryAttempt;
    engine::Log::Info("Ads: interstitial " + adUnit + " failed to load (" + error.message + "), retry in " +
                      std::to_string(static_cast<int>(RetryDelay(_interstitialRetryAttempt))) + " s");
    StartRoutine(After(RetryDelay(_interstitialRetryAttempt), &AdsManager::LoadInterstitial));
}

void AdsManager::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {}
void AdsManager::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {}

void AdsManager::OnInterstitialDisplayFailedEvent(const std::string&, const ErrorInfo& error, const AdInfo&) {
    engine::Log::Info("Ads: interstitial failed to show: " + error.message);
    // Cleared before the callback runs, or an interstitial requested from inside it would be
    // turned away as still on screen.
    interstitialOnScreen_ = false;
    // A failed display finishes the request too; without this the game would wait for a close that
    // never comes. The closing interval is left as it was, since no ad was seen.
    if (_callBackInters) {
        Action done = std::move(_callBackInters); // cleared before it runs: it may ask for another ad
        _callBackInters = nullptr;
        done();
    }
    _isCanShowAOAWhenBackToGame = true;
    StartRoutine(After(kReloadDelay, &AdsManager::LoadInterstitial));
}

void AdsManager::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    // Every closed interstitial restarts the interval, also one requested with no callback
    // ("Battle"): otherwise the arsenal's request a few seconds later would show a second one.
    _timeCloseIntersAds = engine::Time::time();
    interstitialOnScreen_ = false;
    if (_callBackInters) {
        Action done = std::move(_callBackInters);
        // A moved-from std::function may hold anything, so it is emptied explicitly. Doing so
        // after done() would wipe a callback stored by a new request.
        _callBackInters = nullptr;
        done();
    }
    _isCanShowAOAWhenBackToGame = true;
    StartRoutine(After(kReloadDelay, &AdsManager::LoadInterstitial));
}

// ---------------------------------------------------------------------------------------------
// Rewarded video

bool AdsManager::IsRewardedReady() const {
    engine::ads::MediationSdk* sdk = Sdk();
    return sdk && sdk->IsInitialized() && sdk->IsRewardedAdReady(configuration.rewardedAdUnitId);
}

// The callback is tied to the reward event and not to the closing of the video, so a video closed
// without a reward grants nothing.
void AdsManager::ShowRewarded(Action actionDone, const std::string& position) {
    _isCanShowAOAWhenBackToGame = false;
    if (!IsRewardedReady()) return;
    // Replaces the callback of an earlier request, and is in place before the SDK can report a
    // reward.
    _callBackReward = std::move(actionDone);
    Sdk()->ShowRewardedAd(configuration.rewardedAdUnitId, position);
}

void AdsManager::LoadRewardedAd() {
    engine::ads::MediationSdk* sdk = Sdk();
    if (!sdk || !sdk->IsInitialized()) return;
    // Unlike the interstitial load, this passes the request on without asking whether a video is
    // already waiting.
    sdk->LoadRewardedAd(configuration.rewardedAdUnitId);
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::ads::Reward&, const AdInfo&) {
    // What is granted is decided by the callback; the amount reported by the SDK is not used.
    Run(_callBackReward);
    _isCanShowAOAWhenBackToGame = true;
}

void AdsManager::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    // A watched video restarts the interstitial interval as well, so an interstitial does not
    // follow right behind it, unless the request ignores the cap.
    _timeCloseIntersAds = engine::Time::time();
    StartRoutine(After(kReloadDelay, &AdsManager::LoadRewardedAd));
    _isCanShowAOAWhenBackToGame = true;
}

void AdsManager::OnRewardedAdDisplayFailedEvent(const std::string&, const ErrorInfo& error, const AdInfo&) {
    engine::Log::Info("Ads: rewarded video failed to show: " + error.message);
    // The next video is fetched after the pause, but no reward is given and the interstitial
    // interval stays unchanged.
    StartRoutine(After(kReloadDelay, &AdsManager::LoadRewardedAd));
    _isCanShowAOAWhenBackToGame = true;
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    engine::Log::Info("Rewarded ad loaded");
    // Each format counts its own failures, so trouble with one does not slow the retries of
    // another.
    _rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedAdLoadFailedEvent(const std::string& adUnit, const ErrorInfo& error) {
    // Follows the same doubling as the interstitial: a third failure in a row waits 8 s, if the
    // cap allows it.
    ++_rewardedRetryAttempt;
    engine::Log::Info("Ads: rewarded " + adUnit + " failed to load (" + error.message + "), retry in " +
                      std::to_string(static_cast<int>(RetryDelay(_rewardedRetryAttempt))) + " s");
    StartRoutine(After(RetryDelay(_rewardedRetryAttempt), &AdsManager::LoadRewardedAd));
}

void AdsManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) { engine::Log::Info("Rewarded ad clicked"); }
void AdsManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {}

// ---------------------------------------------------------------------------------------------
// Banner

void AdsManager::LoadBanner() {
    engine::ads::MediationSdk* sdk = Sdk();
    if (!sdk || !sdk->IsInitialized()) return;
    const std::string& unit = configuration.bannerAdUnitId;
    // The banner has to exist before its settings and width can be applied to it. A retry after a
    // failed load runs through these same steps.
    sdk->CreateBanner(unit, engine::ads::BannerPosition::TopCenter);
    sdk->SetBannerExtraParameter(unit, "adaptive_banner", "false");
    sdk->SetBannerWidth(unit, static_cast<float>(engine::Screen::width()));
    // Only where a loader asks for it, so a retry during a battle puts nothing over its controls.
    if (bannerWanted_) sdk->ShowBanner(unit);
}

void AdsManager::ShowBanner() {
    // Remembered even without an SDK or a created banner, so that LoadBanner() can show it once it
    // is created.
    bannerWanted_ = true;
    if (engine::ads::MediationSdk* sdk = Sdk()) sdk->ShowBanner(configuration.bannerAdUnitId);
}

void AdsManager::HideBanner() {
    // Taken back before hiding, so a load still waiting for its retry creates the banner without
    // showing it.
    bannerWanted_ = false;
    if (engine::ads::MediationSdk* sdk = Sdk()) sdk->HideBanner(configuration.bannerAdUnitId);
}

void AdsManager::OnBannerAdLoadedEvent(const std::string& adUnit, const AdInfo&) {
    _bannerRetryAttempt = 0;
    engine::Log::Info("Banner Loaded:" + adUnit);
}

void AdsManager::OnBannerAdLoadFailedEvent(const std::string&, const ErrorInfo&) {
    ++_bannerRetryAttempt;
    // The pause is added to the doubling delay, so the first failure waits 2 s plus kReloadDelay.
    StartRoutine(After(RetryDelay(_bannerRetryAttempt) + kReloadDelay, &AdsManager::LoadBanner));
}

// ---------------------------------------------------------------------------------------------
// Revenue

// "ad_format" carries the impression's format (INTER, REWARDED, BANNER): the placement names a
// place in the game ("Continue"), which would file banner revenue under an empty format.
void AdsManager::OnAdRevenuePaidEvent(const std::string& adUnit, const AdInfo& info) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    // Without an analytics component the revenue is not reported, and nothing is kept for later.
    if (!analytics) return;
    analytics->LogEvent("ad_impression", {{"ad_platform", std::string(kAdPlatform)},
                                          {"ad_source", info.networkName},
                                          {"ad_unit_name", adUnit},
                                          {"ad_format", info.format},
                                          {"value", info.revenue},
                                          {"currency", std::string("USD")}});
}

// ---------------------------------------------------------------------------------------------
// Recovery and the loop

void AdsManager::TryInitAndRequestAd() {
    engine::ads::MediationSdk* sdk = Sdk();
    // Starts the SDK only when a network is reachable and the earlier start did not complete; an
    // initialised SDK goes straight to the loads.
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable && sdk &&
        !sdk->IsInitialized()) {
        sdk->SetSdkKey(configuration.sdkKey);
        sdk->Initialize([] {}); // the handlers registered at the first initialisation stay
    }
    // Each load checks for an initialised SDK on its own, so one requested while the start is
    // still under way returns without effect.
    LoadRewardedAd();
    LoadInterstitial();
    StartRoutine(After(kReloadDelay, &AdsManager::LoadBanner));
}

int AdsManager::AddPrepareShowLoopIntersAdsListener(std::function<void(bool)> listener) {
    static int nextId = 0;
    // Numbers begin at 1 and are not handed out twice, so 0 can stand for "not registered" in a
    // caller.
    LoopListeners().push_back({++nextId, std::move(listener)});
    return nextId;
}

void AdsManager::RemovePrepareShowLoopIntersAdsListener(int id) {
    // An unknown or already removed number matches nothing and is ignored.
    std::erase_if(LoopListeners(), [id](const LoopListener& l) { return l.id == id; });
}

void AdsManager::OnPrepareShowLoopIntersAds(bool show) {
    // Because the pass runs on a copy, a listener removed by another one during it is still called
    // this once.
    const std::vector<LoopListener> listeners = LoopListeners(); // a listener may remove itself
    for (const LoopListener& l : listeners) l.listener(show);
}

void AdsManager::StartLoopIntersAds() {
    // Ends a loop that is still waiting, so two can never run side by side and show ads at twice
    // the rate.
    StopLoopIntersAds();
    _coLoopIntersAds = StartRoutine(LoopIntersAds());
}

void AdsManager::StopLoopIntersAds() {
    if (_coLoopIntersAds.IsRunning()) StopRoutine(_coLoopIntersAds);
}

// One round of the loop, which starts its successor when its ad request completes. With a loop
// time of 60 s and a warning of 5 s it waits 55 s, warns, waits 5 s and then asks for the ad.
engine::Routine AdsManager::LoopIntersAds() {
    // A loop time shorter than the warning would make the wait negative; it becomes 0, and the
    // round lasts as long as the warning.
    co_await engine::Wait{static_cast<float>(std::max(0.0, InterLoopTime() - kLoopWarningSeconds))};
    // Listeners are warned only of an ad that is ready. Otherwise the warning time is used to load
    // one, which may then appear unannounced.
    if (IsInterstitialReady()) {
        OnPrepareShowLoopIntersAds(true);
    } else {
        LoadInterstitial();
    }
    co_await engine::Wait{static_cast<float>(kLoopWarningSeconds)};
    // The callback also runs when the cap or a missing ad prevents the show, which keeps the loop
    // going. It then runs inside this call, while the routine is still on its last statement.
    // Listeners are told that the round is over even if the manager has gone, but only a living
    // manager starts the next one.
    ShowInterstitial(
        [self = engine::Ref<AdsManager>(this)] {
            OnPrepareShowLoopIntersAds(false);
            if (self) self->StartLoopIntersAds();
        },
        "loop_ads", false);
}

#include "services/AdsManager.h"

#include <algorithm>
#include <climits>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/RemoteConfigControl.h"

namespace {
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

struct LoopListener {
    int id;
    std::function<void(bool)> listener;
};
std::vector<LoopListener>& LoopListeners() {
    static std::vector<LoopListener> listeners;
    return listeners;
}

// The mediation platform named in revenue reports; this build has none.
constexpr const char* kAdPlatform = "none";

} // namespace

AdsManager* AdsManager::Instance() { return InstanceRef().get(); }

void AdsManager::Awake() {
    InstanceRef() = this;
    InitializeSdk();
}

void AdsManager::InitializeSdk() {
    // A build with the mediation SDK sets its key, initialises it and registers the ad events here.
    sdkInitialized_ = false;
    engine::Log::Info("Ads: no advertising SDK in this build; every ad request completes without an ad");
}

void AdsManager::Start() {
    _timeCloseIntersAds = kNever;
    _timeShowAOA = kNever;
    // Stops at the largest count instead of wrapping to a negative one.
    if (CountOpenGame() < INT_MAX) SetCountOpenGame(CountOpenGame() + 1);
    _isCanShowAOAWhenBackToGame = true;
    if (IsCanShowAOA()) AppOpenAdManager::Instance().LoadAd();
}

int AdsManager::CountOpenGame() const { return engine::Preferences::GetInt(kCountOpenGameKey, 0, 0, INT_MAX); }

void AdsManager::SetCountOpenGame(int count) {
    engine::Preferences::SetInt(kCountOpenGameKey, count);
    engine::Preferences::Save();
}

bool AdsManager::IsCanShowAOA() const { return OpenAdSwitch() && CountOpenGame() >= kMinOpensForAppOpenAd; }

void AdsManager::ShowAOA() {
    if (!_isCanShowAOAWhenBackToGame || !IsCanShowAOA()) return;
    const double now = engine::Time::time();
    if (now < _timeShowAOA + OpenAdCappingTime()) return;
    _timeShowAOA = now;
    AppOpenAdManager::Instance().ShowAdIfAvailable([] {});
}

void AdsManager::OnApplicationPause(bool paused) {
    if (!paused) ShowAOA();
}

void AdsManager::ShowInterstitial(Action actionDone, const std::string& position, bool ignoreCapping) {
    _isCanShowAOAWhenBackToGame = false;
    if (engine::Time::time() < _timeCloseIntersAds + InterCappingTime() && !ignoreCapping) {
        engine::Log::Info("miss time");
        _isCanShowAOAWhenBackToGame = true;
        if (actionDone) actionDone();
        return;
    }
    if (IsInterstitialReady()) {
        engine::Log::Info("ad ready, show ad");
        _callBackInters = std::move(actionDone);
        return; // a build with the SDK shows it; its hidden or failed event runs the callback
    }
    LoadInterstitial();
    _isCanShowAOAWhenBackToGame = true;
    engine::Log::Info("ad not ready");
    if (actionDone) actionDone();
}

void AdsManager::ShowRewarded(Action actionDone, const std::string& position) {
    _isCanShowAOAWhenBackToGame = false;
    if (!IsRewardedReady()) return;
    _callBackReward = std::move(actionDone);
}

void AdsManager::LoadInterstitial() {
    engine::Log::Info("Load Full Ads");
    if (!sdkInitialized_) return;
    if (IsInterstitialReady()) engine::Log::Info("Load Full Ads - AdsIsReady - Not Load");
}

void AdsManager::LoadRewarded() {}

void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}

void AdsManager::TryInitAndRequestAd() {
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable && !sdkInitialized_)
        InitializeSdk();
    LoadRewarded();
    LoadInterstitial();
}

int AdsManager::AddPrepareShowLoopIntersAdsListener(std::function<void(bool)> listener) {
    static int nextId = 0;
    LoopListeners().push_back({++nextId, std::move(listener)});
    return nextId;
}

void AdsManager::RemovePrepareShowLoopIntersAdsListener(int id) {
    std::erase_if(LoopListeners(), [id](const LoopListener& l) { return l.id == id; });
}

void AdsManager::OnPrepareShowLoopIntersAds(bool show) {
    const std::vector<LoopListener> listeners = LoopListeners(); // a listener may remove itself
    for (const LoopListener& l : listeners) l.listener(show);
}

void AdsManager::StartLoopIntersAds() {
    StopLoopIntersAds();
    _coLoopIntersAds = StartRoutine(LoopIntersAds());
}

void AdsManager::StopLoopIntersAds() {
    if (_coLoopIntersAds.IsRunning()) StopRoutine(_coLoopIntersAds);
}

engine::Routine AdsManager::LoopIntersAds() {
    co_await engine::Wait{static_cast<float>(std::max(0.0, InterLoopTime() - kLoopWarningSeconds))};
    if (IsInterstitialReady()) {
        OnPrepareShowLoopIntersAds(true);
    } else {
        LoadInterstitial();
    }
    co_await engine::Wait{kLoopWarningSeconds};
    ShowInterstitial(
        [this] {
            OnPrepareShowLoopIntersAds(false);
            StartLoopIntersAds();
        },
        "loop_ads", false);
}

void AdsManager::OnAdRevenuePaid(const std::string& adSource, const std::string& adUnit, const std::string& adFormat,
                                 double revenue) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!analytics) return;
    analytics->LogEvent("ad_impression", {{"ad_platform", std::string(kAdPlatform)},
                                          {"ad_source", adSource},
                                          {"ad_unit_name", adUnit},
                                          {"ad_format", adFormat},
                                          {"value", revenue},
                                          {"currency", std::string("USD")}});
}

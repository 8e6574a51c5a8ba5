#include "services/AdsManager.h"

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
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
    SetCountOpenGame(CountOpenGame() + 1);
    _isCanShowAOAWhenBackToGame = true;
    if (IsCanShowAOA()) AppOpenAdManager::Instance().LoadAd();
}

int AdsManager::CountOpenGame() const { return engine::Preferences::GetInt(kCountOpenGameKey, 0); }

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

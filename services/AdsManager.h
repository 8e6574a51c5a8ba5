#pragma once
// Decides when advertisements are shown and makes sure the game never waits on one. It drives the
// mediation SDK (engine::ads::MediationSdk: interstitial, rewarded video, banner, revenue) and
// decides when the app-open ad of AppOpenAdManager may show. With no SDK installed (a test, a
// build without one) every request behaves as on a phone where nothing could load: interstitials
// run their callback at once, rewarded requests do nothing, the banner shows nothing.
//
// Rules (seconds are game time, the engine's scaled clock):
// - ShowInterstitial's `actionDone` runs exactly once: when the ad closes or fails to show, or at
//   once when none is shown ("miss time" inside `inter_ad_capping_time` of the last full-screen
//   close, "ad not ready" otherwise, also while another interstitial is on screen). Every closed
//   interstitial restarts the interval, whether or not its request carried a callback.
// - ShowRewarded's `actionDone` runs when the reward is granted, never otherwise. A closed video
//   restarts the interstitial interval like an interstitial does.
// - No app-open ad on the return from an interstitial or rewarded video: the gate flag is false
//   from the request until that ad's end. App-open ads need the remote switch and a second start
//   ("CountOpenGame"), and are `open_ad_capping_time` apart.
// - Load failures retry after 2^min(6, attempt) s per format (2, 4, ... 64, 64); a success resets it.
// - Every paid impression is reported as "ad_impression" with six parameters.
#include <functional>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine::ads {
class MediationSdk;
}

class AdsManager : public engine::Component {
public:
    using Action = std::function<void()>;

    // The build's advertising configuration (content/AppSettings.json), set before the manager wakes.
    struct Configuration {
        std::string sdkKey;
        std::string bannerAdUnitId;
        std::string interstitialAdUnitId;
        std::string rewardedAdUnitId;
        bool loopIntersAds = false; // run the interstitial loop from the first frame
    };

    static constexpr const char* kCountOpenGameKey = "CountOpenGame";
    static constexpr const char* kAdPlatform = "HouseAds"; // the mediation platform named in revenue reports
    static constexpr int kMinOpensForAppOpenAd = 2;  // never on the first start of an install
    static constexpr double kNever = -999.0;         // "no ad closed / requested yet", in game time
    static constexpr float kReloadDelay = 0.5f;      // after a close or a failed display, and before the first video
    static constexpr double kLoopWarningSeconds = 3.0; // the warning shows this long before a looped ad
    static constexpr int kMaxRetryExponent = 6;

    // Seconds before the next load after `attempt` consecutive failures: 2^min(6, attempt).
    static double RetryDelay(int attempt);

    static AdsManager* Instance();

    Configuration configuration;

    // Listeners of "a looped interstitial is about to show" (true) and "it is over" (false), such as
    // the on-screen warning. Remove with the id Add returned.
    static int AddPrepareShowLoopIntersAdsListener(std::function<void(bool)> listener);
    static void RemovePrepareShowLoopIntersAdsListener(int id);

    // `position` names the place in the game ("Battle", "TryAgain_Lose", ...), sent as the placement.
    void ShowInterstitial(Action actionDone, const std::string& position, bool ignoreCapping);
    void ShowRewarded(Action actionDone, const std::string& position);
    bool IsCanShowAOA() const;
    void ShowAOA();
    void ShowBanner();
    void HideBanner();
    // After the network came back: initialise the SDK again if needed and request every format.
    void TryInitAndRequestAd();

    // The interstitial loop: every `inter_ad_loop_time` seconds (remote configuration) a warning, 3 s
    // later an interstitial under the usual interval cap, then the loop starts over. Start restarts it.
    void StartLoopIntersAds();
    void StopLoopIntersAds();
    bool isLoopRunning() const { return _coLoopIntersAds.IsRunning(); }

    // Starts of the application, persisted under "CountOpenGame".
    int CountOpenGame() const;
    void SetCountOpenGame(int count);

    double timeCloseIntersAds() const { return _timeCloseIntersAds; }
    double timeShowAOA() const { return _timeShowAOA; }
    bool isCanShowAOAWhenBackToGame() const { return _isCanShowAOAWhenBackToGame; }
    int interstitialRetryAttempt() const { return _interstitialRetryAttempt; }
    int rewardedRetryAttempt() const { return _rewardedRetryAttempt; }
    int bannerRetryAttempt() const { return _bannerRetryAttempt; }
    bool interstitialOnScreen() const { return interstitialOnScreen_; }

    // SDK events, one per event of the mediation SDK (registered when it reports itself initialised).
    void OnInterstitialLoadedEvent(const std::string& adUnit, const engine::ads::AdInfo& info);
    void OnInterstitialLoadFailedEvent(const std::string& adUnit, const engine::ads::ErrorInfo& error);
    void OnInterstitialDisplayedEvent(const std::string& adUnit, const engine::ads::AdInfo& info);
    void OnInterstitialDisplayFailedEvent(const std::string& adUnit, const engine::ads::ErrorInfo& error,
                                          const engine::ads::AdInfo& info);
    void OnInterstitialClickedEvent(const std::string& adUnit, const engine::ads::AdInfo& info);
    void OnInterstitialHiddenEvent(const std::string& adUnit, const engine::ads::AdInfo& info);
    void OnRewardedAdLoadedEvent(const std::string& adUnit, const engine::ads::AdInfo& info);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnit, const engine::ads::ErrorInfo& error);
    void OnRewardedAdDisplayFailedEvent(const std::string& adUnit, const engine::ads::ErrorInfo& error,
                                        const engine::ads::AdInfo& info);
    void OnRewardedAdDisplayedEvent(const std::string& adUnit, const engine::ads::AdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& adUnit, const engine::ads::AdInfo& info);
    void OnRewardedAdHiddenEvent(const std::string& adUnit, const engine::ads::AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnit, const engine::ads::Reward& reward,
                                         const engine::ads::AdInfo& info);
    void OnBannerAdLoadedEvent(const std::string& adUnit, const engine::ads::AdInfo& info);
    void OnBannerAdLoadFailedEvent(const std::string& adUnit, const engine::ads::ErrorInfo& error);
    void OnAdRevenuePaidEvent(const std::string& adUnit, const engine::ads::AdInfo& info);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine LoopIntersAds();
    engine::Routine After(double seconds, void (AdsManager::*load)());
    static void OnPrepareShowLoopIntersAds(bool show);
    static engine::ads::MediationSdk* Sdk();
    void InitializeSdk();
    void OnSdkInitialized();
    void RegisterAdEvents();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadBanner();
    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;

    Action _callBackReward;
    Action _callBackInters;
    int _interstitialRetryAttempt = 0;
    int _bannerRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    double _timeCloseIntersAds = kNever;
    double _timeShowAOA = kNever;
    bool _isCanShowAOAWhenBackToGame = true;
    engine::RoutineHandle _coLoopIntersAds;
    bool interstitialOnScreen_ = false; // from a show until its hidden or display-failed event
    bool bannerWanted_ = false; // a BannerAdsLoader asks for it: a (re)load shows it only then
};

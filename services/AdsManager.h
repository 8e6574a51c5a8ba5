#pragma once
// Decides when advertisements are shown and makes sure the game never waits on one: every request
// that shows nothing completes at once (interstitials run their callback, app-open requests end).
//
// This build has no mediation SDK, so no ad ever becomes ready: interstitial requests run their
// callback at once ("ad not ready", or "miss time" inside the interval), rewarded requests do
// nothing (no reward is ever granted), banners show nothing. The gates below are the real ones, so
// the flows that call them behave as on a phone where no ad could be loaded.
//
// App-open ads may be shown when the remote switch "open_ad_on_off" is on and the application has
// been started at least twice ("CountOpenGame", counted on the manager's first frame); requests
// closer than "open_ad_capping_time" seconds of game time to the previous one are skipped.
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class AdsManager : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* kCountOpenGameKey = "CountOpenGame";
    static constexpr int kMinOpensForAppOpenAd = 2;  // never on the first start of an install
    static constexpr double kNever = -999.0;         // "no ad closed / requested yet", in game time

    static constexpr double kLoopWarningSeconds = 3.0; // the warning shows this long before a looped ad

    static AdsManager* Instance();

    // Listeners of "a looped interstitial is about to show" (true) and "it is over" (false), such as
    // the on-screen warning. Remove with the id Add returned.
    static int AddPrepareShowLoopIntersAdsListener(std::function<void(bool)> listener);
    static void RemovePrepareShowLoopIntersAdsListener(int id);

    // `actionDone` runs exactly once: when the ad closes or fails, or at once when none is shown.
    // `position` names the place in the game ("Battle", "TryAgain_Lose", ...).
    void ShowInterstitial(Action actionDone, const std::string& position, bool ignoreCapping);
    // `actionDone` runs only when a reward is granted.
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

    // A paid impression of any format, reported as the analytics event "ad_impression".
    void OnAdRevenuePaid(const std::string& adSource, const std::string& adUnit, const std::string& adFormat,
                         double revenue);

    // Starts of the application, persisted under "CountOpenGame".
    int CountOpenGame() const;
    void SetCountOpenGame(int count);

    double timeCloseIntersAds() const { return _timeCloseIntersAds; }
    double timeShowAOA() const { return _timeShowAOA; }
    bool isCanShowAOAWhenBackToGame() const { return _isCanShowAOAWhenBackToGame; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine LoopIntersAds();
    static void OnPrepareShowLoopIntersAds(bool show);
    void InitializeSdk();
    void LoadInterstitial();
    void LoadRewarded();
    bool IsInterstitialReady() const { return false; } // no SDK: nothing ever loads
    bool IsRewardedReady() const { return false; }

    Action _callBackReward;
    Action _callBackInters;
    double _timeCloseIntersAds = kNever;
    double _timeShowAOA = kNever;
    bool _isCanShowAOAWhenBackToGame = true;
    bool sdkInitialized_ = false;
    engine::RoutineHandle _coLoopIntersAds;
};

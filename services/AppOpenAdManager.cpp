/*
 * Carries one ad at a time from load to close, all through the single Instance(). LoadAd's answer
 * fills `ad`; ShowAdIfAvailable hooks the handlers onto that ad, keeps the caller's callback and
 * shows it. The handlers then keep `isShowingAd` in step with the screen and release the callback,
 * and dismissal or failure drops the spent ad and asks for the next.
 */
#include "services/AppOpenAdManager.h"

#include <string>

#include "engine/ads/PublisherSdk.h"
#include "engine/log/Log.h"
#include "services/RemoteConfigControl.h"

AppOpenAdManager::Action AppOpenAdManager::actionFullAds;

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager instance;
    return instance;
}

void AppOpenAdManager::RunActionFullAds() {
    Action done = std::move(actionFullAds);
    // A moved-from std::function has no specified content, so it is emptied explicitly. Doing this
    // before the call lets the callback start another show and store a new action without losing
    // it, and later events of the same ad find nothing to run.
    actionFullAds = nullptr;
    if (done) done();
}

void AppOpenAdManager::Reset() {
    ad.reset();
    isShowingAd = false;
    loading_ = false;
    actionFullAds = nullptr;
}

void AppOpenAdManager::LoadAd() {
    engine::ads::PublisherSdk* sdk = engine::ads::PublisherSdk::Current();
    if (!sdk) {
        engine::Log::Info("Failed to load the ad. (reason: no app-open ad SDK in this run)");
        return;
    }
    if (loading_) return; // one request at a time; its answer serves both callers
    loading_ = true;
    const RemoteConfigControl* config = RemoteConfigControl::Instance();
    const std::string unit = config ? config->OPEN_AD_UNIT_ID : std::string();
    sdk->LoadAppOpenAd(unit, engine::ads::ScreenOrientation::Landscape,
                       [](std::shared_ptr<engine::ads::AppOpenAd> loaded, const engine::ads::ErrorInfo* error) {
                           AppOpenAdManager& self = Instance();
                           // Lowered before the result is looked at, so a failed load does not
                           // block the next request.
                           self.loading_ = false;
                           if (!loaded) {
                               engine::Log::Info("Failed to load the ad. (reason: " + (error ? error->message : std::string("unknown")) + ")");
                               return;
                           }
                           self.ad = std::move(loaded);
                       });
}

void AppOpenAdManager::ShowAdIfAvailable(Action actionDone) {
    if (!ad || isShowingAd) {
        if (actionDone) actionDone();
        return;
    }
    ad->OnAdFullScreenContentClosed = [] { Instance().HandleAdDidDismissFullScreenContent(); };
    ad->OnAdFullScreenContentFailed = [](const engine::ads::ErrorInfo& e) {
        Instance().HandleAdFailedToPresentFullScreenContent(e.message);
    };
    ad->OnAdFullScreenContentOpened = [] { Instance().HandleAdDidPresentFullScreenContent(); };
    ad->OnAdImpressionRecorded = [] { Instance().HandleAdDidRecordImpression(); };
    ad->OnAdPaid = [](const engine::ads::AdValue& v) { Instance().HandlePaidEvent(v.currencyCode, v.valueMicros); };
    // Stored before Show, so an event raised during that call already finds it.
    actionFullAds = std::move(actionDone);
    ad->Show();
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
    engine::Log::Info("Displayed app open ad");
    isShowingAd = true;
    RunActionFullAds();
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
    engine::Log::Info("Closed app open ad");
    ad.reset();
    isShowingAd = false;
    // By now `ad` and `isShowingAd` are settled, so a callback that asks for another show is
    // judged on the new state.
    LoadAd();
    RunActionFullAds();
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const std::string& reason) {
    engine::Log::Info("Failed to present the ad (reason: " + reason + ")");
    ad.reset();
    isShowingAd = false; // sound: a failed ad is not on screen, or no later ad could ever show
    LoadAd();
    RunActionFullAds();
}

void AppOpenAdManager::HandleAdDidRecordImpression() { engine::Log::Info("Recorded ad impression"); }

void AppOpenAdManager::HandlePaidEvent(const std::string& currencyCode, long long valueMicros) {
    // Covers a paid event that comes before the presented one; after it, the slot is already empty
    // and this does nothing.
    RunActionFullAds();
    engine::Log::Info("Received paid event. (currency: " + currencyCode + ", value: " + std::to_string(valueMicros));
}

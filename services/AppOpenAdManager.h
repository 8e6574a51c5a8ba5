#pragma once
// Loads and shows app-open advertisements through the publisher SDK (engine::ads::PublisherSdk).
// Keeps at most one loaded ad and loads the next after every dismissal or failure. With no SDK
// installed every load fails (logged) and every show request runs its callback at once.
//
// `actionFullAds` runs once per shown ad: at the first of presented, failed, paid or dismissed.
#include <functional>
#include <memory>

namespace engine::ads {
class AppOpenAd;
}

class AppOpenAdManager {
public:
    using Action = std::function<void()>;

    static AppOpenAdManager& Instance();

    bool IsAdAvailable() const { return ad != nullptr; }
    bool IsShowingAd() const { return isShowingAd; }
    void LoadAd();
    // Shows the loaded ad; with none (or one on screen already), runs `actionDone` at once.
    void ShowAdIfAvailable(Action actionDone);

    // The SDK's five events of the shown ad.
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const std::string& reason);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const std::string& currencyCode, long long valueMicros);

    // Drops the loaded ad and any pending callback (a new engine in tests).
    void Reset();

private:
    static void RunActionFullAds();

    std::shared_ptr<engine::ads::AppOpenAd> ad;
    bool isShowingAd = false;
    bool loading_ = false;
    static Action actionFullAds;
};

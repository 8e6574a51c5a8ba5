#pragma once
// The ad mediation SDK as the game drives it: a key, an initialisation with a callback, and three
// formats (interstitial, rewarded video, banner) addressed by unit identifier. Every event is
// delivered on the main thread, at the start of a frame, through the callbacks registered in
// callbacks(); an empty callback is skipped.
//
// The running SDK is reached through Current(): null when the build (or the test) installed none,
// which the game treats like an SDK that never initialises.
#include <functional>
#include <string>

#include "engine/ads/AdTypes.h"

namespace engine::ads {

struct MediationCallbacks {
    using Ad = std::function<void(const std::string& adUnit, const AdInfo& info)>;
    using Error = std::function<void(const std::string& adUnit, const ErrorInfo& error)>;
    using AdError = std::function<void(const std::string& adUnit, const ErrorInfo& error, const AdInfo& info)>;
    using Rewarded = std::function<void(const std::string& adUnit, const Reward& reward, const AdInfo& info)>;

    Ad interstitialLoaded;
    Error interstitialLoadFailed;
    Ad interstitialDisplayed;
    AdError interstitialDisplayFailed;
    Ad interstitialClicked;
    Ad interstitialHidden;

    Ad rewardedLoaded;
    Error rewardedLoadFailed;
    AdError rewardedDisplayFailed;
    Ad rewardedDisplayed;
    Ad rewardedClicked;
    Ad rewardedHidden;
    Rewarded rewardedReceivedReward;

    Ad bannerLoaded;
    Error bannerLoadFailed;

    // Every paid impression of every format.
    Ad revenuePaid;
};

class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    static MediationSdk* Current();
    static void Use(MediationSdk* sdk); // null: none installed

    virtual void SetSdkKey(const std::string& key) = 0;
    // `onInitialized` runs once, on the main thread, when the SDK is ready to load.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual MediationCallbacks& callbacks() = 0;

    // A load ends in exactly one loaded or load-failed event; loading a unit that is loading or
    // ready does nothing.
    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    // Ends in displayed + hidden, or in display failed. The ad is used up either way.
    virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement) = 0;

    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    // Ends in displayed, reward received only when watched to the end, then hidden; or display failed.
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement) = 0;

    // Creating a banner loads it (loaded or load failed); a loaded banner is on screen while shown.
    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
    virtual void SetBannerWidth(const std::string& adUnit, float pixels) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
};

} // namespace engine::ads

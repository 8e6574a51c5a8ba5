#pragma once
// The second advertising SDK: app-open ads and native ads, loaded by unit identifier. Results and
// events come on the main thread; the game still hands native results over through a flag, as it
// would with an SDK that answers on its own thread.
//
// Reached through Current(); null when none is installed (every load then fails at once at the
// caller's side: the game simply has no ad).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdTypes.h"

namespace engine {
class RectTransform;
}

namespace engine::ads {

// One loaded app-open ad. Show() once; afterwards it is spent.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual void Show() = 0;

    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const ErrorInfo&)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void(const AdValue&)> OnAdPaid;
};

// One loaded native ad: texts and pictures (sprite names) that the game lays out itself.
class NativeAd {
public:
    virtual ~NativeAd() = default;
    virtual const std::string& GetHeadlineText() const = 0;
    virtual const std::string& GetCallToActionText() const = 0;
    virtual const std::string& GetAdvertiserText() const = 0;
    virtual const std::string& GetIconTexture() const = 0;
    virtual const std::string& GetAdChoicesLogoTexture() const = 0;
    // The elements that show the ad: an impression is recorded and taps on them count as clicks.
    virtual bool RegisterIconImage(RectTransform* view) = 0;
    virtual bool RegisterAdChoicesLogo(RectTransform* view) = 0;
    virtual bool RegisterHeadlineText(RectTransform* view) = 0;
    virtual bool RegisterCallToActionText(RectTransform* view) = 0;
    virtual bool RegisterAdvertiserText(RectTransform* view) = 0;
};

struct NativeAdCallbacks {
    std::function<void(std::shared_ptr<NativeAd>)> onLoaded;
    std::function<void(const ErrorInfo&)> onFailed;
    std::function<void()> onClicked;
};

class PublisherSdk {
public:
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd> ad, const ErrorInfo* error)>;

    virtual ~PublisherSdk() = default;

    static PublisherSdk* Current();
    static void Use(PublisherSdk* sdk);

    // Ends with `done` called once: the ad, or null and the error.
    virtual void LoadAppOpenAd(const std::string& adUnit, ScreenOrientation orientation, AppOpenLoaded done) = 0;
    virtual void LoadNativeAd(const std::string& adUnit, NativeAdCallbacks callbacks) = 0;
};

} // namespace engine::ads

#pragma once
// An ad network for the desktop that really serves, behind the same two SDK interfaces a phone
// build backs with its vendors' SDKs. What it serves are house advertisements of this game
// (HouseAdViews), so every rule of the game's advertising can happen and be tested on a desktop.
//
//   auto* ads = engine.AddSystem<DesktopAdNetwork>(DesktopAdNetwork::Settings{.fill = 0.5});
//
// Contract:
// 1. Installed as MediationSdk::Current() and PublisherSdk::Current() while it lives.
// 2. Every event is delivered on the main thread in the FrameStart phase, never inside the call
//    that caused it, in the order the SDKs document (displayed before reward before hidden).
// 3. A load answers `loadSeconds` after the request, on the unscaled clock (the clock an ad shown
//    outside the game runs on; headless runs step it like the rest): it fills when a draw of
//    `random` falls below `fill`, else fails with kNoFill. Fill 1 always fills, 0 never; with the
//    network unreachable (Application::internetReachability) nothing fills.
// 4. A full-screen ad (interstitial, rewarded, app-open) sends the application to the background
//    while it is up (pause on show, resume on close, the resume delivered before the hidden event),
//    as a phone does when an ad activity covers the game.
// 5. Interstitial and app-open: the close button appears `closeAfter` seconds after the ad opens.
//    Rewarded: the close button is there at once; the reward is granted only when the video has
//    run `rewardedSeconds`; a close before that grants nothing.
// 6. With `autoClose` (headless runs, bots) a viewer closes each ad at the first moment it may
//    without losing a reward: an interstitial when its close button appears, a video at its end.
#include <cstdint>
#include <map>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/HouseAdViews.h"
#include "engine/ads/MediationSdk.h"
#include "engine/ads/PublisherSdk.h"
#include "engine/core/EngineSystem.h"

namespace engine::ads {

class DesktopAdNetwork : public EngineSystem, public MediationSdk, public PublisherSdk {
public:
    static constexpr const char* kNetworkName = "House";

    struct Settings {
        double fill = 1.0;              // chance that a load fills, 0 to 1
        double loadSeconds = 1.0;       // request to answer
        double initSeconds = 0.1;       // Initialize to its callback
        double closeAfter = 3.0;        // seconds before an interstitial or app-open can be closed
        double rewardedSeconds = 10.0;  // length of a rewarded video
        bool autoClose = false;
        // Empty: a generator of the network's own, seeded with `seed`, so ad loads never shift the
        // game's own random sequence.
        RandomSource random;
        std::uint32_t seed = 1;
        std::vector<HouseCreative> creatives; // served in turn; empty: one plain advertisement
    };

    enum class FullScreen { None, Interstitial, Rewarded, AppOpen };

    explicit DesktopAdNetwork(Settings settings);
    ~DesktopAdNetwork() override;

    void SetFill(double fill);
    void SetRandomSource(RandomSource random);
    const Settings& settings() const { return settings_; }

    // What is on screen, for tests, automation and the state dump.
    FullScreen showing() const { return showing_.kind; }
    bool closeAvailable() const { return showing_.kind != FullScreen::None && showing_.closable; }
    bool bannerOnScreen() const;
    int loadsRequested() const { return loadsRequested_; }
    // The player's tap on the close button (does nothing while it is not shown).
    void CloseFullScreen();

    void OnPhase(FramePhase phase) override;

    // MediationSdk
    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    MediationCallbacks& callbacks() override { return callbacks_; }
    void LoadInterstitial(const std::string& adUnit) override;
    bool IsInterstitialReady(const std::string& adUnit) const override;
    void ShowInterstitial(const std::string& adUnit, const std::string& placement) override;
    void LoadRewardedAd(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) const override;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement) override;
    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override;
    void SetBannerWidth(const std::string& adUnit, float pixels) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;

    // PublisherSdk
    void LoadAppOpenAd(const std::string& adUnit, ScreenOrientation orientation, AppOpenLoaded done) override;
    void LoadNativeAd(const std::string& adUnit, NativeAdCallbacks callbacks) override;

private:
    class DesktopAppOpenAd;
    class DesktopNativeAd;
    struct Pending {
        double at;
        std::uint64_t order;
        std::function<void()> run;
    };
    struct Unit {
        bool loading = false;
        bool ready = false;
        int creative = 0;
    };
    struct Showing {
        FullScreen kind = FullScreen::None;
        std::string unit;
        AdInfo info;
        double openedAt = 0;
        bool closable = false;
        bool rewarded = false;
        std::function<void()> onClosed;   // the format's hidden / dismissed event
    };
    struct Banner {
        std::string unit;
        bool created = false;
        bool loading = false;
        bool loaded = false;
        bool shown = false;
        bool paid = false;    // this load's impression was reported
        float widthUnits = HouseAdViews::kBannerWidth;
        int creative = 0;
    };

    void After(double seconds, std::function<void()> run);
    void RunDue();
    bool Fills();
    int NextCreative();
    const HouseCreative& Creative(int index) const;
    AdInfo Info(const std::string& unit, const std::string& format, const std::string& placement, double revenue) const;
    // Starts a load of `unit` answered later with `filled` or `failed`.
    void LoadUnit(std::map<std::string, Unit>& units, const std::string& unit, std::function<void()> filled,
                  std::function<void(const ErrorInfo&)> failed);
    void Open(Showing showing, const HouseCreative& creative, const std::string& label);
    void UpdateShowing();
    void RefreshBanner();
    static void SetBackground(bool background);

    Settings settings_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    MediationCallbacks callbacks_;
    std::map<std::string, Unit> interstitials_, rewarded_;
    Banner banner_;
    Showing showing_;
    HouseAdViews views_;
    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;
    std::mt19937 generator_;
    int nextCreative_ = 0;
    int loadsRequested_ = 0;
    // Ads handed out (app-open, native) outlive the network in static holders; they check this.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace engine::ads

/*
 * Stands in for both advertising SDKs on the desktop: a random draw decides whether a load fills,
 * and house creatives are shown through views_. Events are closures that After puts into pending_;
 * at frame start OnPhase runs the due ones, then advances the ad on screen. A load makes a unit
 * ready, showing it uses that up and fills showing_, and CloseFullScreen empties showing_ and
 * queues the closing events. Interstitial, rewarded and app-open ads share that one slot, so one
 * at a time can be up. Interstitial, rewarded and banner loads fail until Initialize has run its
 * course.
 */
#include "engine/ads/DesktopAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ads {
namespace {

// What one impression pays, in USD: plausible figures, so revenue reports carry real numbers.
constexpr double kInterstitialRevenue = 0.0125;
constexpr double kRewardedRevenue = 0.03;
constexpr double kBannerRevenue = 0.0006;
// In millionths, unlike the doubles above: 10000 is 0.01 USD.
constexpr std::int64_t kAppOpenMicros = 10000;
constexpr const char* kAdChoicesSprite = "ad_choices";

// Served when the build gives the network no advertisements of its own.
const std::vector<HouseCreative>& BuiltInCreatives() {
    // Static, so the reference that Creative passes on stays valid after the call.
    static const std::vector<HouseCreative> creatives = {
        {"ADVERTISEMENT", "", "OPEN", "House", "", ""},
    };
    return creatives;
}

// Rounds up, so the countdown does not read 0 while time is left: 4.2 gives "5", 0.3 gives "1",
// and a negative rest gives "0".
std::string Seconds(double remaining) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0, remaining)))); }

} // namespace

// ---------------------------------------------------------------------------------------------

class DesktopAdNetwork::DesktopAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<DesktopAppOpenAd> {
public:
    // The caller shares ownership of the ad and may keep it longer than the network lives, so
    // alive_ has to be tested before network_ is used.
    DesktopAppOpenAd(DesktopAdNetwork* network, std::weak_ptr<bool> alive, std::string unit, int creative)
        : network_(network), alive_(std::move(alive)), unit_(std::move(unit)), creative_(creative) {}

    void Show() override {
        if (alive_.expired()) { // the network went with its engine: nothing can be shown any more
            // Called directly, because the queue that normally defers events went with the
            // network.
            if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed({kNotInitialized, "the ad network is gone"});
            return;
        }
        std::weak_ptr<DesktopAppOpenAd> self = weak_from_this();
        // Wraps a call for the queue. It holds the ad weakly, so a waiting event neither keeps a
        // dropped ad alive nor touches a freed one; the event is then simply lost.
        auto event = [self](auto call) {
            return [self, call] { if (auto ad = self.lock()) call(*ad); };
        };
        // A used ad reports kNotReady even while another is on screen. One refused only because
        // the slot is taken stays unused and can be shown later.
        if (used_ || network_->showing_.kind != FullScreen::None) {
            const ErrorInfo error{used_ ? kNotReady : kAlreadyShowing, used_ ? "the ad was shown already" : "another ad is on screen"};
            network_->After(0, event([error](DesktopAppOpenAd& ad) { if (ad.OnAdFullScreenContentFailed) ad.OnAdFullScreenContentFailed(error); }));
            return;
        }
        used_ = true;
        Showing s;
        s.kind = FullScreen::AppOpen;
        s.unit = unit_;
        s.onClosed = event([](DesktopAppOpenAd& ad) { if (ad.OnAdFullScreenContentClosed) ad.OnAdFullScreenContentClosed(); });
        network_->Open(std::move(s), network_->Creative(creative_), "Ad - welcome back");
        // These three fall due at the same time, so their queue order decides: opened, impression,
        // paid.
        network_->After(0, event([](DesktopAppOpenAd& ad) { if (ad.OnAdFullScreenContentOpened) ad.OnAdFullScreenContentOpened(); }));
        network_->After(0, event([](DesktopAppOpenAd& ad) { if (ad.OnAdImpressionRecorded) ad.OnAdImpressionRecorded(); }));
        network_->After(0, event([](DesktopAppOpenAd& ad) { if (ad.OnAdPaid) ad.OnAdPaid({"USD", kAppOpenMicros}); }));
    }

private:
    DesktopAdNetwork* network_;
    std::weak_ptr<bool> alive_;
    std::string unit_;
    int creative_;
    bool used_ = false;
};

class DesktopAdNetwork::DesktopNativeAd : public NativeAd {
public:
    // Keeps its own copy of the creative, so the texts handed out by reference last as long as the
    // ad does.
    DesktopNativeAd(DesktopAdNetwork* network, std::weak_ptr<bool> alive, const HouseCreative& creative,
                    std::function<void()> onClicked)
        : network_(network), alive_(std::move(alive)), creative_(creative), onClicked_(std::move(onClicked)) {}

    const std::string& GetHeadlineText() const override { return creative_.headline; }
    const std::string& GetCallToActionText() const override { return creative_.callToAction; }
    const std::string& GetAdvertiserText() const override { return creative_.advertiser; }
    const std::string& GetIconTexture() const override { return creative_.icon; }
    const std::string& GetAdChoicesLogoTexture() const override { return adChoices_; }
    bool RegisterIconImage(RectTransform* view) override { return Register(view); }
    bool RegisterAdChoicesLogo(RectTransform* view) override { return Register(view); }
    bool RegisterHeadlineText(RectTransform* view) override { return Register(view); }
    bool RegisterCallToActionText(RectTransform* view) override { return Register(view); }
    bool RegisterAdvertiserText(RectTransform* view) override { return Register(view); }

private:
    // A registered view takes taps: each is a click of the ad, reported on the next frame.
    bool Register(RectTransform* view) {
        if (!view) return false;
        Button* button = view->GetComponent<Button>();
        if (!button) button = view->gameObject()->AddComponent<Button>();
        // The listener captures copies instead of this, because the button belongs to the view and
        // may outlive the ad. The alive test has to come before network is touched.
        button->onClick().AddListener([network = network_, alive = alive_, clicked = onClicked_] {
            if (alive.expired() || !clicked) return;
            network->After(0, clicked);
        });
        return true;
    }

    DesktopAdNetwork* network_;
    std::weak_ptr<bool> alive_;
    HouseCreative creative_;
    std::function<void()> onClicked_;
    std::string adChoices_ = kAdChoicesSprite;
};

// ---------------------------------------------------------------------------------------------

DesktopAdNetwork::DesktopAdNetwork(Settings settings) : settings_(std::move(settings)), generator_(settings_.seed) {
    // Sends the configured rate through the same clamp as later changes.
    SetFill(settings_.fill);
    views_.onClose = [this] { CloseFullScreen(); };
    // An app-open ad has no branch here, so a tap on it reports nothing. Unit and info are copied
    // at the tap, since showing_ may be reset before the queued event runs.
    views_.onFullScreenClick = [this] {
        if (showing_.kind == FullScreen::Interstitial && callbacks_.interstitialClicked)
            After(0, [cb = callbacks_.interstitialClicked, unit = showing_.unit, info = showing_.info] { cb(unit, info); });
        if (showing_.kind == FullScreen::Rewarded && callbacks_.rewardedClicked)
            After(0, [cb = callbacks_.rewardedClicked, unit = showing_.unit, info = showing_.info] { cb(unit, info); });
    };
    MediationSdk::Use(this);
    PublisherSdk::Use(this);
}

DesktopAdNetwork::~DesktopAdNetwork() {
    // Withdraws only its own registration; an SDK that has since taken the place stays current.
    if (MediationSdk::Current() == this) MediationSdk::Use(nullptr);
    if (PublisherSdk::Current() == this) PublisherSdk::Use(nullptr);
}

// The finite test comes first because clamp would let NaN through. 1.7 becomes 1, -0.2 becomes 0,
// and both NaN and infinity become 0.
void DesktopAdNetwork::SetFill(double fill) { settings_.fill = std::clamp(std::isfinite(fill) ? fill : 0.0, 0.0, 1.0); }
void DesktopAdNetwork::SetRandomSource(RandomSource random) { settings_.random = std::move(random); }

bool DesktopAdNetwork::Fills() {
    // One draw per load whatever the rate, so a seeded run draws the same count at any fill.
    const double draw = settings_.random ? settings_.random()
                                         : std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
    // No network, no ad: a load then fails as it does on a phone that lost its connection.
    if (Application::internetReachability() == NetworkReachability::NotReachable) return false;
    // At a rate of 0.25 a draw of 0.2 fills and one of 0.25 does not. A rate of 1 fills whatever
    // an injected source returns.
    return settings_.fill >= 1.0 || draw < settings_.fill;
}

int DesktopAdNetwork::NextCreative() {
    const int count = static_cast<int>(settings_.creatives.empty() ? BuiltInCreatives().size() : settings_.creatives.size());
    // Takes turns: three creatives give 0, 1, 2, 0. The counter is shared by all ad formats, so a
    // banner load moves the next interstitial on as well.
    return nextCreative_++ % count;
}

const HouseCreative& DesktopAdNetwork::Creative(int index) const {
    const std::vector<HouseCreative>& all = settings_.creatives.empty() ? BuiltInCreatives() : settings_.creatives;
    // Wraps the index into the list. The built-in list replaces an empty one, so the divisor is
    // never zero.
    return all[static_cast<std::size_t>(index) % all.size()];
}

AdInfo DesktopAdNetwork::Info(const std::string& unit, const std::string& format, const std::string& placement,
                              double revenue) const {
    return AdInfo{unit, kNetworkName, placement, format, revenue};
}

// ---------------------------------------------------------------------------------------------
// The clock of events

void DesktopAdNetwork::After(double seconds, std::function<void()> run) {
    // An empty function is dropped here, so callers can pass optional callbacks without testing
    // them.
    if (!run) return;
    // A negative delay counts as zero. The running number keeps events with the same due time in
    // the order they were queued.
    pending_.push_back({Time::unscaledTime() + std::max(0.0, seconds), nextOrder_++, std::move(run)});
}

void DesktopAdNetwork::RunDue() {
    // The small tolerance keeps rounding from pushing an event that is due now to the next frame.
    const double now = Time::unscaledTime() + 1e-9;
    // Due events leave pending_ before the first one runs: a callback may call After, and growing
    // the vector during this loop would invalidate its iterator.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->at <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // By due time, then by queue number: (2.0, 5), (1.5, 7), (2.0, 4) run as 7, 4, 5.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
    // Events raised by these callbacks wait for the next frame (they land in pending_).
    for (Pending& p : due) p.run();
}

void DesktopAdNetwork::OnPhase(FramePhase phase) {
    if (phase != FramePhase::FrameStart) return;
    // Events go first, so an ad opened by a callback is already updated in this frame, while what
    // a close queues below waits for the next.
    RunDue();
    UpdateShowing();
}

// ---------------------------------------------------------------------------------------------
// Initialisation and loads

void DesktopAdNetwork::Initialize(std::function<void()> onInitialized) {
    // Even when nothing is left to do, the callback comes through the queue and not from inside
    // this call. A call made during the wait queues a completion of its own.
    if (initialized_) {
        After(0, std::move(onInitialized));
        return;
    }
    initializing_ = true;
    After(settings_.initSeconds, [this, done = std::move(onInitialized)] {
        // Set before done runs, so the callback can start loading at once.
        initialized_ = true;
        initializing_ = false;
        Log::Info("HouseAds: initialised (fill " + std::to_string(settings_.fill) + ")");
        if (done) done();
    });
}

// Shared by interstitial and rewarded units. A unit goes from idle to loading to ready or back to
// idle; showing the ad is what clears ready.
void DesktopAdNetwork::LoadUnit(std::map<std::string, Unit>& units, const std::string& unit,
                                std::function<void()> filled, std::function<void(const ErrorInfo&)> failed) {
    // Counts requests, including those refused or ignored below.
    ++loadsRequested_;
    if (!initialized_) {
        After(0, [failed] { failed({kNotInitialized, "the SDK is not initialised"}); });
        return;
    }
    Unit& u = units[unit];
    // A repeated request raises no event of its own: the load under way will report, and a ready
    // unit has reported already.
    if (u.loading || u.ready) return;
    u.loading = true;
    // The closure holds units by reference, so the map has to live as long as the queue; both
    // callers pass a member.
    After(settings_.loadSeconds, [this, &units, unit, filled = std::move(filled), failed = std::move(failed)] {
        Unit& state = units[unit];
        // Cleared before any callback, so a failure handler can request the unit again straight
        // away instead of being ignored as a repeat.
        state.loading = false;
        // Tested before Fills, so an empty identifier uses up no draw.
        if (unit.empty()) return failed({kInvalidUnit, "no ad unit identifier"});
        if (!Fills()) return failed({kNoFill, "No fill"});
        // Ready and creative are set before filled runs, which lets a loaded handler show the ad
        // from inside its callback.
        state.ready = true;
        state.creative = NextCreative();
        filled();
    });
}

void DesktopAdNetwork::LoadInterstitial(const std::string& adUnit) {
    // The handlers are looked up in callbacks_ when the event fires, so one set after this call
    // still counts. Revenue is 0 here because payment is reported at display.
    LoadUnit(
        interstitials_, adUnit,
        [this, adUnit] { if (callbacks_.interstitialLoaded) callbacks_.interstitialLoaded(adUnit, Info(adUnit, "INTER", "", 0)); },
        [this, adUnit](const ErrorInfo& e) { if (callbacks_.interstitialLoadFailed) callbacks_.interstitialLoadFailed(adUnit, e); });
}

void DesktopAdNetwork::LoadRewardedAd(const std::string& adUnit) {
    LoadUnit(
        rewarded_, adUnit,
        [this, adUnit] { if (callbacks_.rewardedLoaded) callbacks_.rewardedLoaded(adUnit, Info(adUnit, "REWARDED", "", 0)); },
        [this, adUnit](const ErrorInfo& e) { if (callbacks_.rewardedLoadFailed) callbacks_.rewardedLoadFailed(adUnit, e); });
}

bool DesktopAdNetwork::IsInterstitialReady(const std::string& adUnit) const {
    // Uses find, as asking about an unknown unit must not create an entry.
    auto it = interstitials_.find(adUnit);
    return it != interstitials_.end() && it->second.ready;
}

bool DesktopAdNetwork::IsRewardedAdReady(const std::string& adUnit) const {
    auto it = rewarded_.find(adUnit);
    return it != rewarded_.end() && it->second.ready;
}

// ---------------------------------------------------------------------------------------------
// Full-screen ads

void DesktopAdNetwork::SetBackground(bool background) {
    // Has the engine treat a full-screen ad like a trip to the background: true queues the pause,
    // false the resume. Without an engine nothing happens.
    if (Engine::Exists()) Engine::Current().QueueApplicationPause(background);
}

// Callers must have made sure the slot is free: showing_ is overwritten, and the closing event of
// an ad still in it would be lost.
void DesktopAdNetwork::Open(Showing showing, const HouseCreative& creative, const std::string& label) {
    showing.openedAt = Time::unscaledTime();
    showing.closable = showing.kind == FullScreen::Rewarded; // a video can be skipped, for nothing
    showing_ = std::move(showing);
    views_.ShowFullScreen(creative, label);
    SetBackground(true);
    // Sets countdown and close button at once instead of leaving them stale until the next frame.
    UpdateShowing();
}

void DesktopAdNetwork::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    // Built before the checks because the failure event carries it too.
    const AdInfo info = Info(adUnit, "INTER", placement, kInterstitialRevenue);
    auto it = interstitials_.find(adUnit);
    if (showing_.kind != FullScreen::None || it == interstitials_.end() || !it->second.ready) {
        // An occupied screen takes precedence over a unit that is not ready.
        const ErrorInfo error = showing_.kind != FullScreen::None ? ErrorInfo{kAlreadyShowing, "another ad is on screen"}
                                                                   : ErrorInfo{kNotReady, "no ad is ready"};
        After(0, [this, adUnit, error, info] { if (callbacks_.interstitialDisplayFailed) callbacks_.interstitialDisplayFailed(adUnit, error, info); });
        return;
    }
    // One load pays for one showing; clearing the flag also makes LoadUnit accept the next
    // request.
    it->second.ready = false;
    Showing s;
    s.kind = FullScreen::Interstitial;
    s.unit = adUnit;
    s.info = info;
    s.onClosed = [this, adUnit, info] { if (callbacks_.interstitialHidden) callbacks_.interstitialHidden(adUnit, info); };
    Open(std::move(s), Creative(it->second.creative), "Ad");
    // Queued, so the handlers run after this call has returned, displayed before revenue.
    After(0, [this, adUnit, info] { if (callbacks_.interstitialDisplayed) callbacks_.interstitialDisplayed(adUnit, info); });
    After(0, [this, adUnit, info] { if (callbacks_.revenuePaid) callbacks_.revenuePaid(adUnit, info); });
}

void DesktopAdNetwork::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    const AdInfo info = Info(adUnit, "REWARDED", placement, kRewardedRevenue);
    auto it = rewarded_.find(adUnit);
    // A refusal leaves the unit's ready flag alone, so a video turned away by another ad can be
    // shown afterwards.
    if (showing_.kind != FullScreen::None || it == rewarded_.end() || !it->second.ready) {
        const ErrorInfo error = showing_.kind != FullScreen::None ? ErrorInfo{kAlreadyShowing, "another ad is on screen"}
                                                                   : ErrorInfo{kNotReady, "no video is ready"};
        After(0, [this, adUnit, error, info] { if (callbacks_.rewardedDisplayFailed) callbacks_.rewardedDisplayFailed(adUnit, error, info); });
        return;
    }
    it->second.ready = false;
    Showing s;
    s.kind = FullScreen::Rewarded;
    s.unit = adUnit;
    s.info = info;
    // Raised for a skipped video as well; the reward is a separate event queued by
    // CloseFullScreen.
    s.onClosed = [this, adUnit, info] { if (callbacks_.rewardedHidden) callbacks_.rewardedHidden(adUnit, info); };
    Open(std::move(s), Creative(it->second.creative), "Ad - rewarded video");
    After(0, [this, adUnit, info] { if (callbacks_.rewardedDisplayed) callbacks_.rewardedDisplayed(adUnit, info); });
    After(0, [this, adUnit, info] { if (callbacks_.revenuePaid) callbacks_.revenuePaid(adUnit, info); });
}

void DesktopAdNetwork::UpdateShowing() {
    if (showing_.kind == FullScreen::None) return;
    const double elapsed = Time::unscaledTime() - showing_.openedAt;
    if (showing_.kind == FullScreen::Rewarded) {
        // Once set, the flag stays for this showing. With rewardedSeconds at 5 and 3.2 s elapsed,
        // the line below reads "Reward in 2s".
        if (!showing_.rewarded && elapsed + 1e-9 >= settings_.rewardedSeconds) showing_.rewarded = true;
        views_.SetCountdown(showing_.rewarded ? "Reward earned" : "Reward in " + Seconds(settings_.rewardedSeconds - elapsed) + "s");
    } else if (!showing_.closable) {
        // Interstitial and app-open ads become closable here, after closeAfter seconds; from then
        // on this branch is skipped.
        if (elapsed + 1e-9 >= settings_.closeAfter) {
            showing_.closable = true;
            views_.SetCountdown("");
        } else {
            views_.SetCountdown("Close in " + Seconds(settings_.closeAfter - elapsed));
        }
    }
    views_.SetCloseVisible(showing_.closable);
    // A video is closable from the start, so without this test autoClose would shut it at once and
    // forfeit the reward.
    const bool nothingLost = showing_.kind != FullScreen::Rewarded || showing_.rewarded;
    if (settings_.autoClose && showing_.closable && nothingLost) CloseFullScreen();
}

void DesktopAdNetwork::CloseFullScreen() {
    // Ignores a close that comes too early, and a second one after the slot has been emptied.
    if (showing_.kind == FullScreen::None || !showing_.closable) return;
    // The slot is emptied before any event goes out, so a handler for the hidden event can open
    // the next ad.
    Showing closed = std::move(showing_);
    showing_ = Showing{};
    views_.HideFullScreen();
    // The resume reaches the game first (application events precede this phase), then the reward
    // of a video watched to the end, then the hidden event.
    SetBackground(false);
    // Queued ahead of onClosed with the same due time, so the lower order number puts the reward
    // first. A skipped video gets only the hidden event.
    if (closed.kind == FullScreen::Rewarded && closed.rewarded) {
        After(0, [this, unit = closed.unit, info = closed.info] {
            if (callbacks_.rewardedReceivedReward) callbacks_.rewardedReceivedReward(unit, Reward{"coins", 1}, info);
        });
    }
    After(0, std::move(closed.onClosed));
}

// ---------------------------------------------------------------------------------------------
// Banner

void DesktopAdNetwork::CreateBanner(const std::string& adUnit, BannerPosition) {
    banner_.unit = adUnit;
    banner_.created = true;
    // Creating again starts over: the refresh below takes down the old banner, and the next one
    // counts as a new impression. The shown flag is left as it was.
    banner_.loaded = false;
    banner_.paid = false;
    RefreshBanner();
    // A load still under way serves this creation too, so no second one is queued or counted.
    if (banner_.loading) return;
    banner_.loading = true;
    ++loadsRequested_;
    After(settings_.loadSeconds, [this, adUnit] {
        banner_.loading = false;
        // Initialisation is tested when the load ends, so a banner may be requested while it is
        // still running. An empty unit or a missing initialisation uses up no draw.
        if (adUnit.empty() || !initialized_ || !Fills()) {
            const ErrorInfo error = adUnit.empty() ? ErrorInfo{kInvalidUnit, "no ad unit identifier"} : ErrorInfo{kNoFill, "No fill"};
            if (callbacks_.bannerLoadFailed) callbacks_.bannerLoadFailed(adUnit, error);
            return;
        }
        banner_.loaded = true;
        banner_.creative = NextCreative();
        // The handler may call ShowBanner or SetBannerWidth here; the paid flag keeps the refresh
        // below from reporting the impression twice.
        if (callbacks_.bannerLoaded) callbacks_.bannerLoaded(adUnit, Info(adUnit, "BANNER", "", 0));
        RefreshBanner();
    });
}

void DesktopAdNetwork::SetBannerExtraParameter(const std::string&, const std::string& key, const std::string& value) {
    // The house banner has one fixed size, so "adaptive_banner" changes nothing here.
    Log::Info("HouseAds: banner parameter " + key + " = " + value);
}

void DesktopAdNetwork::SetBannerWidth(const std::string& adUnit, float pixels) {
    // There is a single banner, so calls for another unit are ignored.
    if (adUnit != banner_.unit) return;
    const float scale = Canvas::ScaleFactor();
    // Converts pixels to canvas units: 640 pixels at scale 2 make 320. Without a usable scale the
    // standard width stands in, which also avoids dividing by zero.
    banner_.widthUnits = scale > 0 ? pixels / scale : HouseAdViews::kBannerWidth;
    RefreshBanner();
}

void DesktopAdNetwork::ShowBanner(const std::string& adUnit) {
    if (adUnit != banner_.unit) return;
    // May come before the load has finished; the banner then appears as soon as it is loaded.
    banner_.shown = true;
    RefreshBanner();
}

void DesktopAdNetwork::HideBanner(const std::string& adUnit) {
    if (adUnit != banner_.unit) return;
    // The loaded creative is kept, so showing the banner again needs no new load and pays nothing
    // more.
    banner_.shown = false;
    RefreshBanner();
}

bool DesktopAdNetwork::bannerOnScreen() const { return views_.bannerVisible(); }

void DesktopAdNetwork::RefreshBanner() {
    const bool visible = banner_.created && banner_.loaded && banner_.shown;
    // Also called when nothing is visible, since this is what takes the banner down.
    views_.SetBanner(visible, Creative(banner_.creative), banner_.widthUnits);
    if (!visible || banner_.paid) return;
    banner_.paid = true; // one impression per load
    // The info is built now, so the report names this unit even if another banner is created
    // before it runs.
    After(0, [this, info = Info(banner_.unit, "BANNER", "", kBannerRevenue)] {
        if (callbacks_.revenuePaid) callbacks_.revenuePaid(info.adUnitIdentifier, info);
    });
}

// ---------------------------------------------------------------------------------------------
// Publisher SDK

void DesktopAdNetwork::LoadAppOpenAd(const std::string& adUnit, ScreenOrientation, AppOpenLoaded done) {
    // Unlike LoadUnit, this neither asks for initialisation nor merges repeats: each call that
    // fills yields its own ad.
    ++loadsRequested_;
    After(settings_.loadSeconds, [this, adUnit, done = std::move(done)] {
        if (!done) return;
        if (adUnit.empty()) {
            const ErrorInfo error{kInvalidUnit, "no ad unit identifier"};
            // The error is a local, so the pointer is valid only during the callback.
            return done(nullptr, &error);
        }
        if (!Fills()) {
            const ErrorInfo error{kNoFill, "No fill"};
            return done(nullptr, &error);
        }
        // Has to be owned by a shared_ptr, because Show relies on weak_from_this to bind its
        // events.
        done(std::make_shared<DesktopAppOpenAd>(this, alive_, adUnit, NextCreative()), nullptr);
    });
}

void DesktopAdNetwork::LoadNativeAd(const std::string& adUnit, NativeAdCallbacks callbacks) {
    ++loadsRequested_;
    After(settings_.loadSeconds, [this, adUnit, callbacks = std::move(callbacks)] {
        if (adUnit.empty() || !Fills()) {
            if (callbacks.onFailed) callbacks.onFailed(adUnit.empty() ? ErrorInfo{kInvalidUnit, "no ad unit identifier"} : ErrorInfo{kNoFill, "No fill"});
            return;
        }
        // The next creative is taken only if someone receives the ad; the fill draw above has been
        // spent either way.
        if (callbacks.onLoaded)
            callbacks.onLoaded(std::make_shared<DesktopNativeAd>(this, alive_, Creative(NextCreative()), callbacks.onClicked));
    });
}

} // namespace engine::ads

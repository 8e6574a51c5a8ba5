#pragma once
// What the desktop ad network puts on screen: house advertisements of this game, drawn with the
// engine's own interface on a canvas above every other (sorting order kSortingOrder) that survives
// scene loads. Full-screen ads (interstitial, rewarded, app-open) cover the screen with a headline,
// a picture, a call to action, a countdown line and a close button ("AdCloseBtn") that the network
// reveals when the ad may be closed; the banner is a strip at the top centre ("AdBanner").
//
// The elements exist in headless runs too (scripts can `click AdCloseBtn`); only drawing is skipped.
// Built on first use in the current world, and again if that world dropped them.
#include <functional>
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace engine::ads {

struct HouseCreative {
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string advertiser;
    std::string icon;      // sprite names of the interface's sprite library
    std::string picture;
};

class HouseAdViews {
public:
    static constexpr int kSortingOrder = 1000;
    static constexpr float kBannerWidth = 720.0f;   // canvas units; the creative's own size
    static constexpr float kBannerHeight = 80.0f;

    // The player's taps: the close button and the call to action (or the banner).
    std::function<void()> onClose;
    std::function<void()> onFullScreenClick;

    void ShowFullScreen(const HouseCreative& creative, const std::string& kindLabel);
    void HideFullScreen();
    void SetCountdown(const std::string& text);
    void SetCloseVisible(bool visible);

    // `width` in canvas units; wider than the creative is drawn as the creative's width.
    void SetBanner(bool visible, const HouseCreative& creative, float width);

    bool fullScreenVisible() const;
    bool bannerVisible() const;

private:
    void Build();
    bool Built() const { return static_cast<bool>(root_); }

    Ref<GameObject> root_;
    Ref<GameObject> fullScreen_;
    Ref<GameObject> closeButton_;
    Ref<GameObject> banner_;
    Ref<Text> kind_, headline_, body_, cta_, advertiser_, countdown_, bannerText_;
    Ref<Image> picture_, icon_, bannerIcon_;
};

} // namespace engine::ads

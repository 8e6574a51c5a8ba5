/*
 * Keeps one ad canvas that holds a banner strip and a full-screen page, and shows an ad by filling
 * in its texts and sprites and switching the matching part on. Showing either part builds the
 * canvas if root_ is empty; the other calls do nothing or report false until it exists.
 * ShowFullScreen clears the countdown and hides the close button, so SetCountdown and
 * SetCloseVisible have to come after it. Taps are only passed on through onClose and
 * onFullScreenClick: the page stays up until HideFullScreen is called.
 */
#include "engine/ads/HouseAdViews.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace engine::ads {
namespace {

const glm::vec4 kBackdrop{0.05f, 0.06f, 0.09f, 1.0f};
const glm::vec4 kGold{1.0f, 0.84f, 0.3f, 1.0f};
const glm::vec4 kGrey{0.75f, 0.78f, 0.82f, 1.0f};

// The label starts empty and is filled when an ad is shown. It ignores raycasts so that text lying
// over a button, such as AdCallToActionText, does not take the button's tap.
Text* Line(const std::string& name, RectTransform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
           float fontSize, glm::vec4 color = glm::vec4(1.0f), TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text* text = UiBuilder::AddText(UiBuilder::Element(name, parent, anchor, position, size), "", fontSize, alignment, color);
    text->SetBold(true);
    text->SetRaycastTarget(false);
    return text;
}

Image* Picture(const std::string& name, RectTransform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Image* image = UiBuilder::AddImage(UiBuilder::Element(name, parent, anchor, position, size), "");
    image->SetRaycastTarget(false);
    return image;
}

} // namespace

// Assigns every Ref again, so it can run a second time after the canvas is gone. Both parts end
// inactive: building alone puts nothing on screen.
void HouseAdViews::Build() {
    Canvas* canvas = Canvas::Create("AdsCanvas", kSortingOrder);
    root_ = canvas->gameObject();
    DontDestroyOnLoad(canvas->gameObject());
    RectTransform* root = canvas->rectTransform();
    const glm::vec2 centre{0.5f, 0.5f}, top{0.5f, 1.0f}, topLeft{0.0f, 1.0f}, topRight{1.0f, 1.0f};

    // The banner strip, top centre; made first, so a full-screen ad is drawn over it.
    RectTransform* banner = UiBuilder::Element("AdBanner", root, top, {0, 0}, {kBannerWidth, kBannerHeight}, {0.5f, 1.0f});
    UiBuilder::AddImage(banner, "", {0.12f, 0.13f, 0.18f, 0.95f});
    banner_ = banner->gameObject();
    bannerIcon_ = Picture("AdBannerIcon", banner, {0.0f, 0.5f}, {45, 0}, {64, 64});
    // At full width the text spans 95 to 665 of the 720 units, between the icon (13 to 77) and the
    // "Ad" tag (from 668).
    bannerText_ = Line("AdBannerText", banner, centre, {20, 0}, {kBannerWidth - 150, 70}, 34);
    Line("AdBannerTag", banner, {1.0f, 1.0f}, {-28, -16}, {48, 28}, 22, kGold)->SetText("Ad");
    banner_->SetActive(false);

    // Full screen: an opaque backdrop that also takes every touch meant for the game below.
    RectTransform* screen = UiBuilder::Stretched("AdFullScreen", root);
    UiBuilder::AddImage(screen, "", kBackdrop);
    fullScreen_ = screen->gameObject();
    kind_ = Line("AdKind", screen, topLeft, {340, -50}, {600, 60}, 34, kGrey, TextAnchor::MiddleLeft);
    headline_ = Line("AdHeadline", screen, top, {0, -220}, {1500, 130}, 110, kGold);
    body_ = Line("AdBody", screen, top, {0, -340}, {1500, 80}, 46);
    icon_ = Picture("AdIcon", screen, centre, {-330, -30}, {260, 260});
    picture_ = Picture("AdPicture", screen, centre, {190, -30}, {560, 280});
    Button* cta = UiBuilder::MakeButton("AdCallToAction", screen, {0.5f, 0.0f}, {0, 230}, {560, 150}, "ui_button_green");
    // The callback is looked up at each tap, so it may be set or replaced after Build, and an
    // empty one is ignored. The listener captures this, so the object must not move while the
    // canvas lives.
    cta->onClick().AddListener([this] { if (onFullScreenClick) onFullScreenClick(); });
    cta_ = Line("AdCallToActionText", cta->GetComponent<RectTransform>(), centre, {0, 0}, {540, 140}, 60);
    advertiser_ = Line("AdAdvertiser", screen, {0.5f, 0.0f}, {0, 90}, {1200, 60}, 34, kGrey);
    countdown_ = Line("AdCountdown", screen, topRight, {-380, -75}, {420, 70}, 40, kGrey, TextAnchor::MiddleRight);
    Button* close = UiBuilder::MakeButton("AdCloseBtn", screen, topRight, {-80, -75}, {110, 110}, "ui_button_round");
    close->onClick().AddListener([this] { if (onClose) onClose(); });
    UiBuilder::AddImage(UiBuilder::Element("Icon", close->GetComponent<RectTransform>(), centre, {0, 0}, {64, 64}), "icon_close")
        ->SetRaycastTarget(false);
    closeButton_ = close->gameObject();
    fullScreen_->SetActive(false);
}

void HouseAdViews::ShowFullScreen(const HouseCreative& creative, const std::string& kindLabel) {
    if (!Built()) Build();
    kind_->SetText(kindLabel);
    headline_->SetText(creative.headline);
    body_->SetText(creative.body);
    cta_->SetText(creative.callToAction);
    advertiser_->SetText(creative.advertiser);
    icon_->SetSprite(creative.icon);
    picture_->SetSprite(creative.picture);
    countdown_->SetText("");
    // Set before the page is activated, because the previous ad may have left its button visible.
    closeButton_->SetActive(false);
    fullScreen_->SetActive(true);
}

void HouseAdViews::HideFullScreen() {
    if (Built()) fullScreen_->SetActive(false);
}

void HouseAdViews::SetCountdown(const std::string& text) {
    if (Built()) countdown_->SetText(text);
}

void HouseAdViews::SetCloseVisible(bool visible) {
    if (Built()) closeButton_->SetActive(visible);
}

void HouseAdViews::SetBanner(bool visible, const HouseCreative& creative, float width) {
    // Hiding a banner that was never built must not create the canvas.
    if (!visible && !Built()) return;
    if (!Built()) Build();
    if (visible) {
        // A width of 1000 becomes 720, 200 becomes 320 and 500 stays. The top-centre pivot makes
        // the strip shrink evenly from both sides.
        const float w = std::clamp(width, 320.0f, kBannerWidth);
        banner_->GetComponent<RectTransform>()->SetSizeDelta({w, kBannerHeight});
        bannerText_->SetText(creative.headline + ": " + creative.callToAction);
        bannerIcon_->SetSprite(creative.icon);
    }
    banner_->SetActive(visible);
}

// Built() is tested first because fullScreen_ is empty until Build has run.
bool HouseAdViews::fullScreenVisible() const { return Built() && fullScreen_->activeSelf(); }
bool HouseAdViews::bannerVisible() const { return Built() && banner_->activeSelf(); }

} // namespace engine::ads

/*
 * Checks the two ad widgets that live in the scene: the native ad panel, which stays hidden until
 * an ad has loaded, and the loader that keeps the banner on screen while it is enabled. Network()
 * must come first in a test, since it sets up the ad network and the services the widgets rely on.
 * After that, game time is run on so that the loads can answer.
 */
#include "services/NativeAdsUI.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/ads/DesktopAdNetwork.h"
#include "engine/ads/PublisherSdk.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/BannerAdsLoader.h"
#include "services/RemoteConfigControl.h"
#include "support/TempPreferences.h"

using namespace engine;
using engine::ads::DesktopAdNetwork;

namespace {

class AdWidgetsTest : public EngineTest {
protected:
    void Network(double fill) {
        DesktopAdNetwork::Settings settings;
        settings.fill = fill;
        // One creative alone, so the test knows which texts and icon the filled widget must show.
        settings.creatives = {{"PRECINCT Z", "Hold the line!", "PLAY NOW", "Precinct Z", "icon_zombie", "gun_Uzi"}};
        network = engine.AddSystem<DesktopAdNetwork>(settings);
        GameObject* services = GameObject::Create("Services");
        // Kept inactive until the unit and the configuration are set, so the components wake with
        // their values in place.
        services->SetActive(false);
        services->AddComponent<RemoteConfigControl>()->defaultNativeAdUnitId = "ca-app-pub-1234567890123456/1234567890";
        services->AddComponent<AdsManager>()->configuration = {std::string(86, 'k'), "banner", "inter", "video", false};
        services->SetActive(true);
    }
    NativeAdsUI* Widget() {
        RectTransform* holder = RectTransform::Create("NativeAds", Canvas::Create("Ui")->rectTransform());
        auto* ad = holder->gameObject()->AddComponent<NativeAdsUI>();
        // The parts hang below a content object of their own. The widget can hide that object
        // while its own object stays active to receive the ad.
        RectTransform* content = RectTransform::Create("Content", holder);
        ad->_content = content->gameObject();
        ad->_icon = RectTransform::Create("Icon", content)->gameObject()->AddComponent<Image>();
        ad->_adChoices = RectTransform::Create("Choices", content)->gameObject()->AddComponent<Image>();
        ad->_adHeadline = RectTransform::Create("Headline", content)->gameObject()->AddComponent<Text>();
        ad->_adCallToAction = RectTransform::Create("Cta", content)->gameObject()->AddComponent<Text>();
        ad->_adAdvertiser = RectTransform::Create("Advertiser", content)->gameObject()->AddComponent<Text>();
        return ad;
    }
    TempPreferences prefs;
    DesktopAdNetwork* network = nullptr;
};

TEST_F(AdWidgetsTest, ANativeAdFillsItsWidgetOnTheFrameAfterItLoads) {
    Network(1.0);
    NativeAdsUI* ad = Widget();
    driver.Step(1);
    EXPECT_FALSE(ad->_content->activeSelf()) << "hidden until an ad is there";
    driver.RunFor(1.1);
    EXPECT_TRUE(ad->_content->activeSelf());
    EXPECT_FALSE(ad->nativeAdLoaded) << "the hand-over flag is cleared when the widget is filled";
    EXPECT_EQ(ad->_adHeadline->text(), "PRECINCT Z");
    EXPECT_EQ(ad->_adCallToAction->text(), "PLAY NOW");
    EXPECT_EQ(ad->_adAdvertiser->text(), "Precinct Z");
    EXPECT_EQ(ad->_icon->sprite(), "icon_zombie");
    // This picture does not come from the creative above, unlike the icon and the texts.
    EXPECT_EQ(ad->_adChoices->sprite(), "ad_choices");
}

TEST_F(AdWidgetsTest, WithoutFillTheNativeWidgetStaysHidden) {
    Network(0.0);
    NativeAdsUI* ad = Widget();
    // Nearly three times as long as the filled widget needs, so a hidden panel here means no ad
    // and not a slow one.
    driver.RunFor(3.0);
    EXPECT_FALSE(ad->_content->activeSelf());
    EXPECT_EQ(ad->nativeAd, nullptr);
}

TEST_F(AdWidgetsTest, TheBannerIsOnScreenWhileItsLoaderIsEnabled) {
    Network(1.0);
    GameObject* menu = GameObject::Create("Menu");
    menu->AddComponent<BannerAdsLoader>();
    driver.RunFor(2.0);
    EXPECT_TRUE(network->bannerOnScreen());
    // No frame is stepped between switching and checking, so the banner has to go within this call
    // and come back within the next switch, without waiting for another load.
    menu->SetActive(false); // a battle begins
    EXPECT_FALSE(network->bannerOnScreen());
    menu->SetActive(true);
    EXPECT_TRUE(network->bannerOnScreen());
}

} // namespace

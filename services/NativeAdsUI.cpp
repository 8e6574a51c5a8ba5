/*
 * Requests one native ad and fills the widget in two steps. The SDK's answer only stores the ad
 * and raises a flag; Update sees the flag, lowers it and calls Fill, which alone touches the scene
 * objects. Without an SDK no request is made and `_content` simply stays hidden.
 */
#include "services/NativeAdsUI.h"

#include "engine/ads/PublisherSdk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/RemoteConfigControl.h"

namespace {
// Gives null for an unset view, so Fill needs no check of its own here.
engine::RectTransform* RectOf(engine::Component* c) { return c ? c->GetComponent<engine::RectTransform>() : nullptr; }
} // namespace

void NativeAdsUI::Start() {
    RequestNativeAd();
    // Cannot undo a fill even if the ad answers during the request, because filling waits for
    // Update.
    if (_content) _content->SetActive(false);
}

void NativeAdsUI::RequestNativeAd() {
    engine::ads::PublisherSdk* sdk = engine::ads::PublisherSdk::Current();
    if (!sdk) return;
    const RemoteConfigControl* config = RemoteConfigControl::Instance();
    engine::ads::NativeAdCallbacks callbacks;
    // The widget may be gone (a return home rebuilds the interface) by the time the ad answers.
    callbacks.onLoaded = [self = engine::Ref<NativeAdsUI>(this)](std::shared_ptr<engine::ads::NativeAd> ad) {
        if (!self) return;
        self->nativeAd = std::move(ad);
        self->nativeAdLoaded = true;
    };
    sdk->LoadNativeAd(config ? config->NATIVE_AD_UNIT_ID : std::string(), std::move(callbacks));
}

void NativeAdsUI::Update() {
    if (!nativeAdLoaded) return;
    // Lowered before filling, so one loaded ad fills the widget once and not on every frame.
    nativeAdLoaded = false;
    Fill();
}

void NativeAdsUI::Fill() {
    if (!nativeAd) return;
    if (_content) _content->SetActive(true);
    transform().SetSiblingIndex(_siblingIndex);
    if (_icon) _icon->SetSprite(nativeAd->GetIconTexture());
    if (_adChoices) _adChoices->SetSprite(nativeAd->GetAdChoicesLogoTexture());
    if (_adHeadline) _adHeadline->SetText(nativeAd->GetHeadlineText());
    if (_adCallToAction) _adCallToAction->SetText(nativeAd->GetCallToActionText());
    if (_adAdvertiser) _adAdvertiser->SetText(nativeAd->GetAdvertiserText());
    nativeAd->RegisterIconImage(RectOf(_icon));
    nativeAd->RegisterAdChoicesLogo(RectOf(_adChoices));
    nativeAd->RegisterHeadlineText(RectOf(_adHeadline));
    nativeAd->RegisterCallToActionText(RectOf(_adCallToAction));
    nativeAd->RegisterAdvertiserText(RectOf(_adAdvertiser));
}

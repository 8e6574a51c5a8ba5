#pragma once
// A widget that fills itself with a native advertisement of the publisher SDK: on its first frame
// it asks for one (unit NATIVE_AD_UNIT_ID of the remote configuration) and hides `_content`. The
// loaded event only stores the ad and raises `nativeAdLoaded`; the next Update (the main thread)
// fills the widget: content shown, sibling index set, pictures and texts from the ad, and the five
// views registered with the ad. A failed load or a click changes nothing here.
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
namespace engine::ads {
class NativeAd;
}

class NativeAdsUI : public engine::Component {
    friend engine::HookAccess;

public:
    bool _isNeedChangeSibling = false; // carried; not used
    int _siblingIndex = 0;
    engine::GameObject* _content = nullptr;
    engine::Image* _icon = nullptr;
    engine::Image* _adChoices = nullptr;
    engine::Text* _adHeadline = nullptr;
    engine::Text* _adCallToAction = nullptr;
    engine::Text* _adAdvertiser = nullptr;
    bool nativeAdLoaded = false;
    std::shared_ptr<engine::ads::NativeAd> nativeAd;

protected:
    void Start() override;
    void Update() override;

private:
    void RequestNativeAd();
    void Fill();
};

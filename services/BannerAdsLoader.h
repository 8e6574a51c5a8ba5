#pragma once
// Shows the banner while it is enabled and hides it when disabled. The interface enables it on the
// menu screens only, so the banner never covers a battle control.
#include "engine/scene/Component.h"

class BannerAdsLoader : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

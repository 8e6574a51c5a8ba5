#pragma once
// The full-screen black image in front of every panel that covers each switch between the menu
// view and a battle: 2 s of black, then a 0.4 s fade to clear, after which the image is disabled
// (so it neither draws nor takes touches). The fade runs on unscaled time, so a stopped game clock
// never holds the screen black. A fade asked for while one runs changes nothing: the
// running one finishes on its own schedule. The first frame of the main scene runs one fade.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

class FadeBackground : public engine::Component {
public:
    static constexpr float kBlackSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.4f;

    engine::Image* BgChangeScene = nullptr;
    // The fade in progress; active exactly while a fade runs.
    engine::Tween tween;

    void BgChangeSceneFace();
    // Image enabled and opaque black.
    void SetDefaultBgChangeScene();

protected:
    void Start() override { BgChangeSceneFace(); }
};

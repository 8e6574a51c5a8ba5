#include "ui/FadeBackground.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void FadeBackground::BgChangeSceneFace() {
    if (tween.IsActive() || !BgChangeScene) return;
    SetDefaultBgChangeScene();
    engine::Image* image = BgChangeScene;
    tween = engine::Tweens::Float([image] { return image->alpha(); }, [image](const float& a) { image->SetAlpha(a); },
                                  0.0f, kFadeSeconds, engine::TweenTarget::Of(image))
                .SetDelay(kBlackSeconds)
                // Unscaled: a clock stopped by the pause panel must not hold the screen black, for
                // the black image takes every tap, the pause panel's Resume too.
                .SetIgnoreTimeScale()
                .OnComplete([this, image] {
                    tween = {};
                    image->SetEnabled(false);
                });
}

void FadeBackground::SetDefaultBgChangeScene() {
    if (!BgChangeScene) return;
    BgChangeScene->SetEnabled(true);
    BgChangeScene->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
}

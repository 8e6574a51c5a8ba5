#pragma once
// Fades a sprite's opacity from what it is when set up to toAlpha over duration seconds, after an
// optional delay (the same step rules as Vector3InterpolateProcess, linear). While fading the
// sprite's colour is white at the current opacity. If the sprite is destroyed meanwhile, the
// process cancels itself: no end value, no completion callback.
//
// Poolable: Reset() rewinds it; SetInfo empties Attached.
#include <functional>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "framework/pool/IPoolable.h"
#include "framework/process/Process.h"

namespace Corvane::Core::Runtime::Process {

class SpriteFadeProcess : public Process, public Pool::IPoolable {
public:
    void SetInfo(engine::SpriteRenderer* spriteRenderer, float toAlpha, float duration, float delay = 0.0f,
                 std::function<void()> onCompletedAction = {});

    void Update(float dt) override;
    void Pause(bool isPause) override {}
    void OnBegin() override { t = 0; }
    void OnTerminate() override;
    void Reset() override { t = 0; }

    float fromAlpha = 1;
    float toAlpha = 0;
    float t = 0;
    float duration = 0;
    float delay = 0;
    bool isDelaying = false;
    std::function<void()> onCompletedAction;

private:
    void Apply();

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

} // namespace Corvane::Core::Runtime::Process

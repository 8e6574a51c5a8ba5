/*
 * Fades a sprite by rewriting its colour, with one timer, t, measuring first the delay and then
 * the fade. Update decides when the fade is over, and OnTerminate writes the end opacity before
 * calling the completion action.
 */
#include "framework/process/SpriteFadeProcess.h"

#include <algorithm>
#include <utility>

namespace Corvane::Core::Runtime::Process {

void SpriteFadeProcess::SetInfo(engine::SpriteRenderer* spriteRenderer, float toAlpha, float duration, float delay,
                                std::function<void()> onCompletedAction) {
    this->spriteRenderer = spriteRenderer;
    fromAlpha = spriteRenderer ? spriteRenderer->color().a : 1.0f;
    this->toAlpha = toAlpha;
    this->duration = duration;
    this->delay = delay;
    isDelaying = delay > 0;
    this->onCompletedAction = std::move(onCompletedAction);
    // Successors attached earlier are dropped, so Attach has to follow SetInfo.
    Attached.clear();
}

void SpriteFadeProcess::Update(float dt) {
    if (!spriteRenderer) {
        Cancel();
        return;
    }
    t += dt;
    if (isDelaying) {
        if (t >= delay) {
            // Time beyond the delay is dropped: with delay 0.5 and steps of 0.3, the second step
            // reaches 0.6 and the fade starts from 0.
            t = 0;
            isDelaying = false;
        }
        return;
    }
    if (t >= duration) {
        State = ProcessState::TERMINATED;
        return;
    }
    Apply();
}

void SpriteFadeProcess::OnTerminate() {
    if (!spriteRenderer) return;
    t = duration;
    Apply();
    if (onCompletedAction) onCompletedAction();
}

void SpriteFadeProcess::Apply() {
    const float portion = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
    spriteRenderer->SetColor({1.0f, 1.0f, 1.0f, fromAlpha + (toAlpha - fromAlpha) * portion});
}

} // namespace Corvane::Core::Runtime::Process

/*
 * Runs a panel's in and out animations as a four-state machine. Show and Hide choose the starting
 * point and call Begin, Update advances the unscaled clock, and Finish settles the state. Apply
 * follows each state or time change and turns both into alpha, offset and scale. Constructor and
 * destructor keep the list of live elements that UISystem reads to report visible panels.
 */
#include "engine/ui/UIElement.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SharedBackground.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
std::vector<UIElement*>& Elements() {
    static std::vector<UIElement*> elements;
    return elements;
}
} // namespace

UIElement::UIElement() { Elements().push_back(this); }

UIElement::~UIElement() { std::erase(Elements(), this); }

const std::vector<UIElement*>& UIElement::All() { return Elements(); }

float UIElement::Evaluate(UiEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case UiEase::Linear: return t;
    case UiEase::InCubic: return t * t * t;
    case UiEase::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case UiEase::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = -2.0f * t + 2.0f;
        return 1.0f - u * u * u / 2.0f;
    }
    case UiEase::OutBack: {
        // Overshoots before settling: at t = 0.5, u is -0.5 and the result is about 1.09, so
        // offset and scale pass their resting values while Apply clamps alpha.
        constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
        const float u = t - 1.0f;
        return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}

namespace {
float Progress(const UIAnimation& a, float elapsed) {
    // Without a duration, progress steps from 0 to 1 at the end of the delay, and nothing is
    // divided by zero.
    if (a.duration <= 0.0f) return elapsed >= a.delay ? 1.0f : 0.0f;
    return std::clamp((elapsed - a.delay) / a.duration, 0.0f, 1.0f);
}
} // namespace

void UIElement::SetSharedBackground(UIElement* background, Transform* root) {
    UISystem::Require().background().Set(background, root);
}

void UIElement::Show() {
    if (IsVisible()) return;
    // Turning back from a hide starts the way in from where the element is now.
    const float from = state_ == State::Hiding ? 1.0f - Progress(out_, elapsed_) : 0.0f;
    Begin(State::Showing, from);
    SetBlocksRaycasts(true);
    if (dimBackground_) UISystem::Require().background().Raise(this);
    onInStart_.Invoke();
    // A start listener may have called Hide, so the state is checked again. Progress is already 1
    // with zero delay and duration, or when a hide still in its delay is turned back.
    if (state_ == State::Showing && Progress(in_, elapsed_) >= 1.0f) Finish();
}

void UIElement::Hide() {
    if (!IsVisible()) return;
    const float from = state_ == State::Showing ? 1.0f - Progress(in_, elapsed_) : 0.0f;
    Begin(State::Hiding, from);
    SetBlocksRaycasts(false);
    if (dimBackground_) UISystem::Require().background().Lower(this);
    onOutStart_.Invoke();
    if (state_ == State::Hiding && Progress(out_, elapsed_) >= 1.0f) Finish();
}

void UIElement::SetVisibleImmediately(bool visible) {
    state_ = visible ? State::Shown : State::Hidden;
    elapsed_ = 0.0f;
    SetBlocksRaycasts(visible);
    Apply();
}

void UIElement::Begin(State state, float progress) {
    // Set first, because Current() picks the in or out animation by state.
    state_ = state;
    const UIAnimation& a = Current();
    // A reversal skips the delay: progress 0.6 with delay 0.5 and duration 0.25 starts at 0.65
    // seconds.
    elapsed_ = progress > 0.0f ? a.delay + progress * a.duration : 0.0f;
    Apply();
}

void UIElement::Update() {
    if (state_ != State::Showing && state_ != State::Hiding) return;
    elapsed_ += Time::unscaledDeltaTime();
    Apply();
    if (Progress(Current(), elapsed_) >= 1.0f) Finish();
}

void UIElement::Apply() {
    float shown = 1.0f; // 1 fully in place, 0 fully away
    const UIAnimation& a = Current();
    const float p = Evaluate(a.ease, Progress(a, elapsed_));
    switch (state_) {
    case State::Shown: shown = 1.0f; break;
    case State::Hidden: shown = 0.0f; break;
    case State::Showing: shown = p; break;
    case State::Hiding: shown = 1.0f - p; break;
    }
    const bool settled = state_ == State::Shown || state_ == State::Hidden;
    SetAlpha(state_ == State::Hidden ? 0.0f : (a.fade && !settled ? std::clamp(shown, 0.0f, 1.0f) : 1.0f));
    // With shown at 0.5, a move of (0, -100) gives an offset of (0, -50) and a scale of 0.8 gives
    // 0.9.
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        if (settled) rt->SetPresentation({0, 0}, {1, 1});
        else rt->SetPresentation(a.move * (1.0f - shown), glm::vec2(a.scale + (1.0f - a.scale) * shown));
    }
}

void UIElement::Finish() {
    if (state_ == State::Showing) {
        // The state settles before the listeners run, so one that calls Hide here starts the out
        // animation from its beginning.
        state_ = State::Shown;
        Apply();
        onInFinish_.Invoke();
    } else if (state_ == State::Hiding) {
        state_ = State::Hidden;
        Apply();
        onOutFinish_.Invoke();
    }
}

} // namespace engine

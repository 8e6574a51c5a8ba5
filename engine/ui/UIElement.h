#pragma once
// A named panel that is shown and hidden with animations: an "in" animation when shown and an
// "out" animation when hidden, each a fade, a slide from/to an offset and a zoom from/to a scale
// (any mix), with a delay and a duration, on the unscaled clock (a paused game still animates its
// menus). Listeners hear each animation's start and finish.
//
// Hiding never deactivates anything: a hidden element's object and components stay active and
// keep their listeners; it is only no longer drawn and lets pointers through (its canvas group's
// alpha is 0 and it does not block ray casts). While it animates out it already lets pointers
// through. Showing a shown (or showing) element, or hiding a hidden (or hiding) one, does nothing;
// showing one that is hiding turns it back from where it is, and the other way round.
//
// An element marked `dimBackground` brings the shared dim background (see SharedBackground) behind
// itself while it is visible.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEvent.h"

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Transform;

enum class UiEase { Linear, InCubic, OutCubic, InOutCubic, OutBack };

struct UIAnimation {
    float duration = 0.25f;     // seconds; 0 finishes at once
    float delay = 0.0f;         // seconds before it starts moving (the start listeners run at once)
    bool fade = true;           // alpha from 0 (in) or to 0 (out)
    glm::vec2 move{0.0f};       // canvas units the element comes from (in) or goes to (out)
    float scale = 1.0f;         // scale it zooms from (in) or to (out)
    UiEase ease = UiEase::OutCubic;
};

class UIElement : public CanvasGroup {
    friend HookAccess;

public:
    enum class State { Hidden, Showing, Shown, Hiding };

    UIElement();
    ~UIElement() override;
    // Every element that exists, in the order they were made: the interface's panels, a few dozen,
    // so that asking which are visible never walks the world.
    static const std::vector<UIElement*>& All();

    void Show();
    void Hide();
    // Shown or hidden at once, with no animation and no listeners (the layout's start state).
    void SetVisibleImmediately(bool visible);

    // Shown, or on its way in.
    bool IsVisible() const { return state_ == State::Shown || state_ == State::Showing; }
    State state() const { return state_; }

    UIAnimation& inAnimation() { return in_; }
    UIAnimation& outAnimation() { return out_; }
    bool dimBackground() const { return dimBackground_; }
    void SetDimBackground(bool dim) { dimBackground_ = dim; }

    UiEvent<>& onInAnimationStart() { return onInStart_; }
    UiEvent<>& onInAnimationFinish() { return onInFinish_; }
    UiEvent<>& onOutAnimationStart() { return onOutStart_; }
    UiEvent<>& onOutAnimationFinish() { return onOutFinish_; }

    // Makes `background` the dim background shared by dimmed panels; it rests under `root` while no
    // panel holds it. Null clears it.
    static void SetSharedBackground(UIElement* background, Transform* root);

    static float Evaluate(UiEase ease, float t);

protected:
    void Update() override;

private:
    void Begin(State state, float progress);
    void Apply();
    void Finish();
    const UIAnimation& Current() const { return state_ == State::Hiding ? out_ : in_; }

    UIAnimation in_;
    UIAnimation out_;
    State state_ = State::Shown;
    float elapsed_ = 0.0f;      // seconds into the current animation, its delay included
    bool dimBackground_ = false;
    UiEvent<> onInStart_, onInFinish_, onOutStart_, onOutFinish_;
};

} // namespace engine

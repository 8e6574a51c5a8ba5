#pragma once
// Tweens placed on one timeline: Append starts a tween after everything before it, Join starts it
// together with the one appended last. The sequence completes (and calls its OnComplete) in the
// frame its last member ends; killing it kills its members (completing them when asked).
//
// Add tweens right after making them: a member's own delay counts from where it is placed.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    TweenSequence& Append(const Tween& tween);
    TweenSequence& Join(const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    // Delays the whole sequence, members included.
    TweenSequence& SetDelay(float seconds);

private:
    friend class TweenManager;
    using Tween::Tween;
    void Place(const Tween& tween, float at);
};

} // namespace engine

#pragma once
// A handle to one running tween (or sequence). It turns inactive when the tween completes or is
// killed, even after the manager reuses its slot; calls on an inactive handle do nothing.
//
//   Tweens::Scale(circle, glm::vec3(1), 0.6f).SetEase(Ease::OutBack).OnComplete([this] { ShowStep(); });
//
// Setters (SetDelay, SetEase, ...) are meant for the moment of creation: a tween starts counting
// its delay from the frame it was made in, and reads its start value when the delay is over.
// The default ease is Ease::OutQuad.
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

struct TweenRecord;

class Tween {
public:
    Tween() = default;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetTarget(TweenTarget target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback); // after every value written
    // Runs on unscaled time, so a time scale of 0 (the pause panel) does not hold it.
    Tween& SetIgnoreTimeScale(bool ignore = true);

    // Ends the tween; with `complete` it first jumps to its end value and runs its completion
    // callback (as Complete does). Nothing happens for an inactive handle.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    float duration() const; // seconds, without the delay
    float delay() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

protected:
    friend class TweenManager;
    friend class TweenSequence;
    Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    TweenRecord* Record() const;

    std::uint32_t slot_ = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation_ = 0;
};

} // namespace engine

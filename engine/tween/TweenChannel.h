#pragma once
// The value side of a tween: Begin reads the start (when the delay is over), Apply writes the value
// for an eased fraction, End writes the exact end. The manager drives it; channels call user setters.
namespace engine {

class TweenChannel {
public:
    virtual ~TweenChannel() = default;
    virtual void Begin() = 0;
    virtual void Apply(float eased) = 0;
    virtual void End() { Apply(1.0f); }
    // Lets go of what the channel calls, before the manager keeps it for a later tween.
    virtual void Clear() {}
};

} // namespace engine

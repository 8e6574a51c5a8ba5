#pragma once
// An engine subsystem that takes part in the frame (physics, animation, tweens, cameras, rendering,
// audio). Systems are called in the order they were added, at the phases of the frame loop.
namespace engine {

enum class FramePhase {
    FrameStart,   // after input and application events, before physics
    FixedStep,    // once per physics step, after the components' FixedUpdate
    Animation,    // after routines: animation update and animation events
    Tweens,       // after animation
    Camera,       // after LateUpdate
    Render,       // after the camera (skipped work in headless runs is the system's own choice)
    FrameEnd,     // after end-of-frame routines and destruction
};

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnPhase(FramePhase phase) = 0;
};

} // namespace engine

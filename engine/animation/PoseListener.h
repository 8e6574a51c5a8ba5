#pragma once
// Something that reads the animators' poses once they are final for the frame: the animation system
// calls every registered listener after all animators advanced and delivered their events, so a
// listener sees the states those events chose, and whatever runs in LateUpdate (aiming solvers)
// sees the joints it wrote.
namespace engine {

class PoseListener {
public:
    virtual ~PoseListener() = default;
    virtual void OnPosesEvaluated() = 0;
    // Called a few listeners before this one's OnPosesEvaluated in the same pass: a listener may ask
    // the cache for what it will read through its pointers (a crowd's rigs each wait for their
    // animator otherwise). It must not change anything.
    virtual void AskAhead() const {}
};

} // namespace engine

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
};

} // namespace engine

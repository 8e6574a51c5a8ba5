#pragma once
// Slides a transform along world x from start to end at a constant speed, keeping the height and
// depth it had at construction; it stops once within 0.2 of end (and lands exactly on it).
// A transform destroyed meanwhile is left alone.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/process/LinearInterpolateProcess.h"

namespace Corvane::Core::Runtime::Process {

class TransformMoveXProcess : public LinearInterpolateProcess {
public:
    static constexpr float kEpsilon = 0.2f;

    TransformMoveXProcess(engine::Transform* transform, float start, float end, float speed);

    // Restarts from start towards end, turning speed to point that way.
    void SetInfo(float start, float end);
    // Starts again from where the transform is now.
    void Reset();

    void TimedUpdate() override;

private:
    engine::Ref<engine::GameObject> target;
    float y = 0;
    float z = 0;
};

} // namespace Corvane::Core::Runtime::Process

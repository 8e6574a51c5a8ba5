/*
 * Each timed step writes Current into the object's x, then runs the base step, whose speed sign
 * SetInfo sets.
 */
#include "framework/process/TransformMoveXProcess.h"

#include <cmath>

namespace Corvane::Core::Runtime::Process {

TransformMoveXProcess::TransformMoveXProcess(engine::Transform* transform, float start, float end, float speed)
    : LinearInterpolateProcess(start, end, speed, kEpsilon), target(transform ? transform->gameObject() : nullptr) {
    if (transform) {
        const glm::vec3 position = transform->position();
        // Captured only once, so a later change of height or depth by other code is overwritten at
        // the next step.
        y = position.y;
        z = position.z;
    }
}

void TransformMoveXProcess::SetInfo(float start, float end) {
    this->start = start;
    this->end = end;
    Current = start;
    // Taking the absolute value first makes repeated calls independent of the old sign: 5 to 2 at
    // speed 3 gives -3, and 2 to 5 afterwards gives 3 again.
    speed = start > end ? -std::fabs(speed) : std::fabs(speed);
}

void TransformMoveXProcess::Reset() {
    if (engine::GameObject* object = target.get()) start = object->transform().position().x;
    Current = start;
}

void TransformMoveXProcess::TimedUpdate() {
    if (engine::GameObject* object = target.get()) object->transform().SetPosition({Current, y, z});
    LinearInterpolateProcess::TimedUpdate();
}

} // namespace Corvane::Core::Runtime::Process

/*
 * Places an object by the share of its journey covered, worked out afresh from the total time at
 * each step.
 */
#include "framework/process/TranformInterpolateProcess.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Corvane::Core::Runtime::Process {

void TranformInterpolateProcess::SetInfo(engine::Transform* transform, const glm::vec3& startPosition,
                                         const glm::vec3& endPosition, float speed) {
    target = transform ? transform->gameObject() : nullptr;
    this->startPosition = startPosition;
    this->endPosition = endPosition;
    this->speed = speed;
    journeyLength = glm::distance(startPosition, endPosition);
    // OnBegin does not rewind timer, so running the journey again takes another SetInfo.
    timer = 0;
}

void TranformInterpolateProcess::Update(float dt) {
    timer += dt;
    // A journey of no length is over at once (the fraction would be 0 / 0).
    const float fraction = journeyLength > 0 ? timer * speed / journeyLength : 1.0f;
    // The clamp makes an overlong last step land on endPosition: 10 units at speed 4 with timer 3
    // give a fraction of 1.2, used as 1.
    if (engine::GameObject* object = target.get())
        object->transform().SetPosition(startPosition + (endPosition - startPosition) * std::clamp(fraction, 0.0f, 1.0f));
    // Tested even without a target, so the process still ends once the object is gone.
    if (fraction >= 1.0f) State = ProcessState::TERMINATED;
}

} // namespace Corvane::Core::Runtime::Process

/*
 * Carries an interpolated vector over to an object's position. The base class receives the end
 * points, duration, delay, easing and completion action; this class adds the target and the choice
 * between world and local space.
 */
#include "framework/process/TransformInterpolateProcess.h"

#include <utility>

namespace Corvane::Core::Runtime::Process {

void TransformInterpolateProcess::SetInfo(engine::Transform* transform, const glm::vec3& fromPos,
                                          const glm::vec3& toPos, float duration, bool isWorldInterpolate,
                                          float delay, EaseCurve easeCurve, std::function<void()> onCompletedAction) {
    Vector3InterpolateProcess::SetInfo(fromPos, toPos, duration, delay, std::move(easeCurve),
                                       std::move(onCompletedAction));
    // A null transform leaves no target: TimeUpdated then runs the base part and moves nothing.
    target = transform ? transform->gameObject() : nullptr;
    this->isWorldInterpolate = isWorldInterpolate;
}

void TransformInterpolateProcess::TimeUpdated() {
    // The base runs first, even when the object is gone; curVector3 is read only afterwards.
    Vector3InterpolateProcess::TimeUpdated();
    engine::GameObject* object = target.get();
    if (!object) return;
    if (isWorldInterpolate) object->transform().SetPosition(curVector3);
    else object->transform().SetLocalPosition(curVector3);
}

} // namespace Corvane::Core::Runtime::Process

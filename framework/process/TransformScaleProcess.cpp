/*
 * Feeds the base class's interpolated vector into an object's local scale, checking at each stage
 * that the object still exists.
 */
#include "framework/process/TransformScaleProcess.h"

#include <utility>

namespace Corvane::Core::Runtime::Process {

void TransformScaleProcess::SetInfo(engine::Transform* transform, const glm::vec3& fromScale,
                                    const glm::vec3& toScale, float duration, float delay, EaseCurve easeCurve,
                                    std::function<void()> onCompletedAction) {
    Vector3InterpolateProcess::SetInfo(fromScale, toScale, duration, delay, std::move(easeCurve),
                                       std::move(onCompletedAction));
    target = transform ? transform->gameObject() : nullptr;
}

void TransformScaleProcess::Update(float dt) {
    if (!target) {
        // Leaving before the base update keeps its clock from reaching duration, which would end
        // the process normally.
        Cancel();
        return;
    }
    Vector3InterpolateProcess::Update(dt);
}

void TransformScaleProcess::OnTerminate() {
    if (!target) return; // ended from outside after the transform went: nothing to finish
    // The base calls the virtual TimeUpdated, so the override below applies the last scale before
    // the completion callback runs.
    Vector3InterpolateProcess::OnTerminate();
}

void TransformScaleProcess::TimeUpdated() {
    // The base must run first because it computes curVector3, which is written to the object next.
    Vector3InterpolateProcess::TimeUpdated();
    if (engine::GameObject* object = target.get()) object->transform().SetLocalScale(curVector3);
}

} // namespace Corvane::Core::Runtime::Process

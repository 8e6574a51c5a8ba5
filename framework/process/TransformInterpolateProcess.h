#pragma once
// Moves a transform from fromPos to toPos: its world position when isWorldInterpolate, else its
// local position. A transform destroyed meanwhile is left alone (the process still runs out).
#include <functional>

#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/process/Vector3InterpolateProcess.h"

namespace Corvane::Core::Runtime::Process {

class TransformInterpolateProcess : public Vector3InterpolateProcess {
public:
    void SetInfo(engine::Transform* transform, const glm::vec3& fromPos, const glm::vec3& toPos, float duration,
                 bool isWorldInterpolate = true, float delay = 0.0f, EaseCurve easeCurve = {},
                 std::function<void()> onCompletedAction = {});

    void TimeUpdated() override;

    bool isWorldInterpolate = true;

private:
    engine::Ref<engine::GameObject> target;
};

} // namespace Corvane::Core::Runtime::Process

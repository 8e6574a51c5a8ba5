#pragma once
// Scales a transform (its local scale) from fromScale to toScale. If the transform is destroyed
// meanwhile, the process cancels itself: no end value, no completion callback.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/process/Vector3InterpolateProcess.h"

namespace Corvane::Core::Runtime::Process {

class TransformScaleProcess : public Vector3InterpolateProcess {
public:
    void SetInfo(engine::Transform* transform, const glm::vec3& fromScale, const glm::vec3& toScale, float duration,
                 float delay = 0.0f, EaseCurve easeCurve = {}, std::function<void()> onCompletedAction = {});

    void Update(float dt) override;
    void OnTerminate() override;
    void TimeUpdated() override;

private:
    engine::Ref<engine::GameObject> target;
};

} // namespace Corvane::Core::Runtime::Process

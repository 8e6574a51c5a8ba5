#pragma once
// Moves a transform's world position from startPosition to endPosition at a constant speed (units
// per second) instead of over a duration; it ends on the step that reaches endPosition. No delay,
// callback or easing. A transform destroyed meanwhile is left alone.
#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/process/Process.h"

namespace Corvane::Core::Runtime::Process {

class TranformInterpolateProcess : public Process {
public:
    void SetInfo(engine::Transform* transform, const glm::vec3& startPosition, const glm::vec3& endPosition,
                 float speed);

    void Update(float dt) override;
    void Pause(bool isPause) override {}
    void OnBegin() override {}
    void OnTerminate() override {}

    glm::vec3 startPosition{0.0f};
    glm::vec3 endPosition{0.0f};
    float speed = 0;
    float journeyLength = 0;
    float timer = 0;

private:
    engine::Ref<engine::GameObject> target;
};

} // namespace Corvane::Core::Runtime::Process

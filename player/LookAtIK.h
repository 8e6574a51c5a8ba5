#pragma once
// Turns the head toward the aim point, blended by its position weight; the head starts every frame
// from the rotation it had when it was set.
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

class LookAtIK : public engine::Component {
    friend engine::HookAccess;

public:
    void SetHead(engine::Transform* head);
    engine::Transform* head() const { return head_; }
    void Solve();

    engine::Transform* target = nullptr;
    float IKPositionWeight = 1.0f;

protected:
    void LateUpdate() override { Solve(); }

private:
    engine::Transform* head_ = nullptr;
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
};

#pragma once
// Points the gun at the aim point by turning two arm bones. The position weight times the bones'
// summed weight (at most 1) says how far toward the target the gun turns (0.5 and 0.5 at position
// weight 1: all the way); the bones share the turn by their weights, over a few passes. Bones start
// every frame from the rotation they had when they were set, so a weight of 0 leaves the model as
// animated.
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

class AimIK : public engine::Component {
    friend engine::HookAccess;

public:
    struct Bone {
        engine::Transform* transform = nullptr;
        float weight = 0.0f;
        glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
    };

    static constexpr int kIterations = 4;

    AimIK() : bones(2) {}
    // Replaces bone i (the list grows if needed) by a new bone for t with that weight.
    void SetBone(std::size_t i, engine::Transform* t, float weight);
    void Solve();

    engine::Transform* aimTransform = nullptr;  // turned to point at target
    engine::Transform* target = nullptr;
    float IKPositionWeight = 1.0f;
    std::vector<Bone> bones;

protected:
    void LateUpdate() override { Solve(); }
};

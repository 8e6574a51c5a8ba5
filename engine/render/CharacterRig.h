#pragma once
// Turns a procedural model's joints by its animator's pose every frame (after the animation step),
// with or without a window, so what hangs from a hand (a gun's muzzle) is where the picture shows
// it. The animator is looked up on this object and then its parents.
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Skeleton.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator;
class Transform;

class CharacterRig : public Component {
public:
    // Rest values captured from the joints when the rig starts; the pose is applied on top.
    void Capture();
    Transform* joint(Joint j) const { return joints_[JointIndex(j)]; }
    void SetAnimator(Animator* animator) { animator_ = animator; }
    // Sets the joints to a pose (the animator's every frame; previews call it with any pose).
    void ApplyPose(const struct Pose& pose);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::array<Transform*, Skeleton::kJointCount> joints_{};
    std::array<glm::quat, Skeleton::kJointCount> rest_{};
    glm::vec3 hipsRest_{0};
    Animator* animator_ = nullptr;
    bool captured_ = false;
};

} // namespace engine

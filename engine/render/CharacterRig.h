#pragma once
// Turns a procedural model's joints by its animator's pose every frame, with or without a window, so
// what hangs from a hand (a gun's muzzle) is where the picture shows it. The animator is looked up
// on this object and then its parents (then its children).
//
// The pose is copied when every animator of the frame has advanced and delivered its events (an
// AnimationSystem pose listener), so LateUpdate — the aiming solvers — sees the joints of this
// frame's pose and its turns are not overwritten. While the animator is disabled (a ragdoll, a
// frozen body) the joints keep the last pose. Without an AnimationSystem the joints stay at rest.
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/PoseListener.h"
#include "engine/animation/Skeleton.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator;
class Transform;

class CharacterRig : public Component, public PoseListener {
public:
    // Finds the joints by name among this object and its descendants and captures their rest
    // values; the pose is applied on top. Done at creation (before any pose can have turned the
    // joints) when not called earlier.
    void Capture();
    Transform* joint(Joint j) const { return joints_[JointIndex(j)]; }
    void SetAnimator(Animator* animator) { animator_ = animator; }
    // Sets the joints to a pose (the animator's every frame; previews call it with any pose).
    void ApplyPose(const struct Pose& pose);

    void OnPosesEvaluated() override;
    void AskAhead() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Animator* Source();

    std::array<Transform*, Skeleton::kJointCount> joints_{};
    std::array<glm::quat, Skeleton::kJointCount> rest_{};
    glm::vec3 hipsRest_{0};
    Animator* animator_ = nullptr;
    bool captured_ = false;
    bool underHips_ = false; // every joint found hangs from the hips: the pose is set in one pass
    bool listening_ = false;
};

} // namespace engine

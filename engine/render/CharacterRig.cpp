#include "engine/render/CharacterRig.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void CharacterRig::Capture() {
    // Joints are looked up under the model's "Rig" when it has one: other children of the object
    // (colliders, aiming bones) may carry the same names.
    Transform* rig = transform().Find("Rig");
    Transform& under = rig ? *rig : transform();
    for (std::size_t i = 0; i < Skeleton::kJointCount; ++i) {
        joints_[i] = under.FindDeep(Skeleton::Name(static_cast<Joint>(i)));
        if (!joints_[i] && transform().gameObject()->name() == Skeleton::Name(static_cast<Joint>(i)))
            joints_[i] = &transform();
        rest_[i] = joints_[i] ? joints_[i]->localRotation() : glm::quat(1, 0, 0, 0);
    }
    if (Transform* hips = joints_[JointIndex(Joint::Hips)]) hipsRest_ = hips->localPosition();
    captured_ = true;
}

void CharacterRig::Start() {
    if (!captured_) Capture();
    if (!animator_) animator_ = gameObject()->GetComponentInParent<Animator>();
    if (!animator_) animator_ = gameObject()->GetComponentInChildren<Animator>();
}

void CharacterRig::LateUpdate() {
    if (animator_ && animator_->isActiveAndEnabled()) ApplyPose(animator_->pose());
}

void CharacterRig::ApplyPose(const Pose& pose) {
    if (!captured_) Capture();
    for (std::size_t i = 0; i < Skeleton::kJointCount; ++i)
        if (joints_[i]) joints_[i]->SetLocalRotation(rest_[i] * pose.rotations[i]);
    if (Transform* hips = joints_[JointIndex(Joint::Hips)]) hips->SetLocalPosition(hipsRest_ + pose.rootOffset);
}

} // namespace engine

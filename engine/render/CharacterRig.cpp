/*
 * Copies an animator's pose onto the joint objects of a model. Capture finds the joints and
 * records their rest values; after that ApplyPose combines rest and pose. While enabled, the
 * component listens to the AnimationSystem, which calls OnPosesEvaluated. Poses start from the
 * stored rest values each time, so turns do not add up over frames.
 */
#include "engine/render/CharacterRig.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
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
        // The search found nothing, but this object may itself be the joint.
        if (!joints_[i] && transform().gameObject()->name() == Skeleton::Name(static_cast<Joint>(i)))
            joints_[i] = &transform();
        // A missing joint gets the identity, so the one-pass branch of ApplyPose can still compute
        // a rotation for its slot.
        rest_[i] = joints_[i] ? joints_[i]->localRotation() : glm::quat(1, 0, 0, 0);
    }
    Transform* hips = joints_[JointIndex(Joint::Hips)];
    if (hips) hipsRest_ = hips->localPosition();
    // Missing joints do not count against the one-pass route, but without hips it is never taken.
    underHips_ = hips && std::all_of(joints_.begin(), joints_.end(), [&](Transform* j) { return !j || j->IsChildOf(hips); });
    captured_ = true;
}

Animator* CharacterRig::Source() {
    // A found animator is kept; a failed search is repeated on the next call.
    if (!animator_) animator_ = gameObject()->GetComponentInParent<Animator>();
    if (!animator_) animator_ = gameObject()->GetComponentInChildren<Animator>();
    return animator_;
}

void CharacterRig::Awake() {
    if (!captured_) Capture();
}

void CharacterRig::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Current()) {
        system->AddPoseListener(this);
        listening_ = true;
    }
}

void CharacterRig::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    // The system may already be gone while the engine shuts down.
    if (AnimationSystem* system = AnimationSystem::Current()) system->RemovePoseListener(this);
}

void CharacterRig::OnPosesEvaluated() {
    Animator* source = Source();
    if (source && source->isActiveAndEnabled()) ApplyPose(source->pose());
}

void CharacterRig::AskAhead() const {
    if (animator_) animator_->AskAheadForPose();
}

void CharacterRig::ApplyPose(const Pose& pose) {
    if (!captured_) Capture();
    if (underHips_) {
        for (const Transform* j : joints_)
            if (j) j->PrefetchLocal();
        std::array<glm::quat, Skeleton::kJointCount> rotations;
        // Rest comes first, so the pose turns the joint within its rest frame and a hunched spine
        // stays hunched.
        for (std::size_t i = 0; i < Skeleton::kJointCount; ++i) rotations[i] = rest_[i] * pose.rotations[i];
        joints_[JointIndex(Joint::Hips)]->SetLocalPose(hipsRest_ + pose.rootOffset, joints_, rotations);
        return;
    }
    for (std::size_t i = 0; i < Skeleton::kJointCount; ++i)
        if (joints_[i]) joints_[i]->SetLocalRotation(rest_[i] * pose.rotations[i]);
    if (Transform* hips = joints_[JointIndex(Joint::Hips)]) hips->SetLocalPosition(hipsRest_ + pose.rootOffset);
}

} // namespace engine

#include "player/AimIK.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "engine/scene/Transform.h"

void AimIK::SetBone(std::size_t i, engine::Transform* t, float weight) {
    if (bones.size() <= i) bones.resize(i + 1);
    bones[i] = Bone{t, weight, t ? t->localRotation() : glm::quat(1, 0, 0, 0)};
}

void AimIK::Solve() {
    for (Bone& bone : bones)
        if (bone.transform) bone.transform->SetLocalRotation(bone.rest);
    if (!aimTransform || !target) return;
    float sum = 0.0f;
    for (const Bone& bone : bones)
        if (bone.transform) sum += std::max(bone.weight, 0.0f);
    const float strength = glm::clamp(IKPositionWeight * std::min(sum, 1.0f), 0.0f, 1.0f);
    const glm::vec3 toTarget = target->position() - aimTransform->position();
    if (strength <= 0.0f || glm::dot(toTarget, toTarget) < 1e-8f) return;
    const glm::vec3 rest = glm::normalize(aimTransform->forward());
    // Each pass turns every bone by its share of what is still missing. The wanted direction is
    // taken anew each time, as turning the arm also moves the gun: all the way to the target at
    // full strength, part of the way from the rest direction otherwise.
    for (int pass = 0; pass < kIterations; ++pass)
        for (Bone& bone : bones) {
            if (!bone.transform || bone.weight <= 0.0f) continue;
            const glm::vec3 to = target->position() - aimTransform->position();
            if (glm::dot(to, to) < 1e-8f) return;
            const glm::vec3 wanted =
                glm::slerp(glm::quat(1, 0, 0, 0), glm::rotation(rest, glm::normalize(to)), strength) * rest;
            const glm::quat missing = glm::rotation(glm::normalize(aimTransform->forward()), glm::normalize(wanted));
            const glm::quat share = glm::slerp(glm::quat(1, 0, 0, 0), missing, bone.weight / sum);
            bone.transform->SetRotation(share * bone.transform->rotation());
        }
}

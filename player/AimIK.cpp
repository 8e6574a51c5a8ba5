#include "player/AimIK.h"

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
    for (Bone& bone : bones) {
        const float w = glm::clamp(bone.weight * IKPositionWeight, 0.0f, 1.0f);
        if (!bone.transform || w <= 0.0f) continue;
        const glm::vec3 toTarget = target->position() - aimTransform->position();
        if (glm::dot(toTarget, toTarget) < 1e-8f) return;
        const glm::quat turn = glm::rotation(glm::normalize(aimTransform->forward()), glm::normalize(toTarget));
        const glm::quat share = glm::slerp(glm::quat(1, 0, 0, 0), turn, w);
        bone.transform->SetRotation(share * bone.transform->rotation());
    }
}

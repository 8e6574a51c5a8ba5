/*
 * Compares the poses by the cosine between unit vectors in the officer's own frame, so the aim
 * point's distance does not matter.
 */
#include "player/AimingComponent.h"

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"

const AimingComponent::AimPose* AimingComponent::CurrentPose() const {
    if (!target || aimPoses.empty()) return nullptr;
    const Vec3 local = transform().InverseTransformDirection(target->position() - transform().position());
    if (glm::dot(local, local) < 1e-8f) return &aimPoses.front();
    const AimPose* best = &aimPoses.front();
    // Lies below every cosine; on a tie the earlier pose stays.
    float bestDot = -2.0f;
    for (const AimPose& pose : aimPoses) {
        const float d = glm::dot(glm::normalize(local), glm::normalize(pose.direction));
        if (d > bestDot) bestDot = d, best = &pose;
    }
    return best;
}

#include "engine/animation/Pose.h"

#include <algorithm>

namespace engine {
namespace {
// Normalised linear blend along the shorter arc: a pose blend needs no constant angular speed, and
// this is several times cheaper than a slerp.
glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t) {
    glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}
} // namespace

std::optional<glm::quat> Pose::Find(std::string_view jointName) const {
    if (auto joint = Skeleton::Find(jointName)) return (*this)[*joint];
    return std::nullopt;
}

void Pose::BlendTowards(const Pose& other, float weight, unsigned mask) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0.0f) return;
    for (std::size_t i = 0; i < Skeleton::kJointCount; ++i)
        if (mask & (1u << i)) rotations[i] = weight >= 1.0f ? other.rotations[i] : Nlerp(rotations[i], other.rotations[i], weight);
    if (mask & 1u) rootOffset += (other.rootOffset - rootOffset) * weight;
}

} // namespace engine

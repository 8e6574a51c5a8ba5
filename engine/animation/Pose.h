#pragma once
// One moment of a procedural character: a local rotation per skeleton joint (see Skeleton.h) and an
// offset of the hips from their rest place (in model units at scale 1, the model ~1.8 units tall),
// which lets falls and deaths bring the body to the ground.
#include <array>
#include <optional>
#include <string_view>

#include "engine/animation/Skeleton.h"

namespace engine {

struct Pose {
    std::array<glm::quat, Skeleton::kJointCount> rotations;
    glm::vec3 rootOffset{0.0f};

    Pose() { rotations.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

    glm::quat& operator[](Joint joint) { return rotations[JointIndex(joint)]; }
    const glm::quat& operator[](Joint joint) const { return rotations[JointIndex(joint)]; }
    // The rotation of the joint of that name, or none for an unknown name.
    std::optional<glm::quat> Find(std::string_view jointName) const;

    // Moves this pose towards `other` by `weight` in [0, 1] (0 keeps this pose, 1 takes the other).
    // `mask` picks the joints that take part (bit i = joint i); the root offset follows the Hips bit.
    void BlendTowards(const Pose& other, float weight, unsigned mask = kAllJoints);

    static constexpr unsigned kAllJoints = (1u << Skeleton::kJointCount) - 1u;
};

} // namespace engine

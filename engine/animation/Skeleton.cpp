/*
 * Holds the joint names and parents as tables indexed by Joint, and builds rotations about fixed
 * axes from degrees.
 */
#include "engine/animation/Skeleton.h"

namespace engine {
namespace {
// The order must match the Joint enum, since Find turns a position here straight into a Joint.
constexpr std::array<std::string_view, Skeleton::kJointCount> kNames = {
    "Hips",          "Spine",        "Head",         "LeftUpperArm",  "LeftLowerArm",  "RightUpperArm",
    "RightLowerArm", "LeftUpperLeg", "LeftLowerLeg", "RightUpperLeg", "RightLowerLeg",
};
// Every parent comes before its children, and -1 marks the root.
constexpr std::array<int, Skeleton::kJointCount> kParents = {
    -1, // Hips
    0,  // Spine
    1,  // Head
    1,  // LeftUpperArm
    3,  // LeftLowerArm
    1,  // RightUpperArm
    5,  // RightLowerArm
    0,  // LeftUpperLeg
    7,  // LeftLowerLeg
    0,  // RightUpperLeg
    9,  // RightLowerLeg
};
} // namespace

std::string_view Skeleton::Name(Joint joint) { return kNames[JointIndex(joint)]; }

std::optional<Joint> Skeleton::Find(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Joint>(i);
    return std::nullopt;
}

std::optional<Joint> Skeleton::Parent(Joint joint) {
    int parent = kParents[JointIndex(joint)];
    if (parent < 0) return std::nullopt;
    return static_cast<Joint>(parent);
}

// The minus sign carries a hanging limb forward: 90 degrees takes (0, -1, 0) to (0, 0, 1).
glm::quat Skeleton::Swing(float degrees) { return glm::angleAxis(glm::radians(-degrees), glm::vec3(1, 0, 0)); }
glm::quat Skeleton::Spread(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }
// The two negations cancel into a positive turn about x, which takes an upright (0, 1, 0) to (0,
// 0, 1) at 90 degrees.
glm::quat Skeleton::Lean(float degrees) { return Swing(-degrees); }
glm::quat Skeleton::Twist(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

} // namespace engine

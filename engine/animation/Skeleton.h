#pragma once
// The joints every procedural character model has, and how they hang together.
//
// Rest pose: standing upright facing +z (+y up, +x to the character's right), arms hanging down,
// legs straight. A joint's rotation is local: it turns the joint (and everything below it) in its
// parent's space, pivoting at the joint. Hips is the root; its rotation turns the whole body.
// Positive `Skeleton::Swing` angles move a hanging limb forward (towards +z); positive
// `Skeleton::Lean` angles tilt an upright part (spine, head, the hips' whole body) forward.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class Joint : std::uint8_t {
    Hips,
    Spine,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    RightUpperArm,
    RightLowerArm,
    LeftUpperLeg,
    LeftLowerLeg,
    RightUpperLeg,
    RightLowerLeg,
};

class Skeleton {
public:
    static constexpr std::size_t kJointCount = 11;

    // The joint's name as content and models spell it ("Hips", "LeftUpperArm", ...).
    static std::string_view Name(Joint joint);
    static std::optional<Joint> Find(std::string_view name);
    // The joint this one hangs from; Hips has none.
    static std::optional<Joint> Parent(Joint joint);

    // Rotation helpers in degrees: Swing moves a limb forward (about -x), Spread away from the body's
    // centre line for a right-side limb (about +z; negate for left), Twist turns about the limb's y.
    static glm::quat Swing(float degrees);
    static glm::quat Spread(float degrees);
    static glm::quat Twist(float degrees);
    // For the upright parts (Spine, Head, and Hips for the whole body): tilts them forward, so the
    // chest or face moves towards +z. A Swing of an upright part tilts it backwards instead, since
    // the same turn that brings a hanging limb's end forward takes a raised one's end back.
    static glm::quat Lean(float degrees);
};

constexpr std::size_t JointIndex(Joint joint) { return static_cast<std::size_t>(joint); }

} // namespace engine

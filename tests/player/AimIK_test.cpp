// The aim solver turns the gun onto the aim point by its arm bones, as far as its weights say.
#include "player/AimIK.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "support/CaseName.h"

namespace {

// Builds a small arm in which the gun hangs under the lower arm and that under the upper arm, so
// turning either bone also moves and turns the gun. The solver gets both bones at weight 0.5 and
// aims the gun's transform at a target that each test places.
class AimIKTest : public EngineTest {
protected:
    AimIKTest() {
        engine::GameObject* root = engine::GameObject::Create("Officer");
        ik = root->AddComponent<AimIK>();
        upper = Child(root, "UpperArm", {0.2f, 1.4f, 0});
        lower = Child(upper, "LowerArm", {0, -0.05f, 0.25f});
        gun = Child(lower, "Gun", {0, 0, 0.2f});
        target = Child(root, "Target", {0, 0, 0});
        ik->aimTransform = &gun->transform();
        ik->target = &target->transform();
        ik->SetBone(0, &upper->transform(), 0.5f);
        ik->SetBone(1, &lower->transform(), 0.5f);
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name, glm::vec3 at) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform().SetParent(&parent->transform(), false);
        // Set after the parent, so the position is an offset from it. The offsets add up to a gun
        // resting at (0.2, 1.35, 0.45) from the root.
        child->transform().SetLocalPosition(at);
        return child;
    }
    // Degrees between the gun's forward and the direction to the target.
    float Error() const {
        const glm::vec3 to = glm::normalize(target->transform().position() - gun->transform().position());
        // The clamp is needed because rounding can push the dot product of two unit vectors just
        // past 1, where acos returns NaN.
        return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(gun->transform().forward()), to), -1.0f, 1.0f)));
    }

    AimIK* ik = nullptr;
    engine::GameObject *upper = nullptr, *lower = nullptr, *gun = nullptr, *target = nullptr;
};

struct AimCase {
    const char* name;
    glm::vec3 target;
    float positionWeight;
    float maxError;  // degrees
    // Least error that must remain, in degrees. In the half-weight case it is 5, so a solver that
    // ignored the weight and aimed fully would fail.
    float minError;
};
[[maybe_unused]] void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class AimIKCases : public AimIKTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimIKCases, TheGunTurnsAsFarTowardTheTargetAsTheWeightsSay) {
    const AimCase& c = GetParam();
    target->transform().SetPosition(c.target);
    const float before = Error();
    ik->IKPositionWeight = c.positionWeight;
    // Solve is called directly and no frame is stepped, so these calls alone turn the bones.
    ik->Solve();
    EXPECT_LE(Error(), c.maxError);
    EXPECT_GE(Error(), c.minError);
    ik->Solve();
    EXPECT_LE(Error(), c.maxError) << "solving again from the rest pose gives the same aim";
    // The bones still hold the turned pose of the solves above, so zero weight can't simply do
    // nothing: the rest pose has to be put back.
    ik->IKPositionWeight = 0.0f;
    ik->Solve();
    EXPECT_NEAR(Error(), before, 1e-3f) << "no weight leaves the rest pose";
}

// With the root at the origin, the half-weight target lies 5.8 to the side and 9.55 ahead of the
// resting gun, about 31 degrees off the z axis. Half of that turn leaves about 16 degrees, between
// the bounds of 5 and 20.
INSTANTIATE_TEST_SUITE_P(Cases, AimIKCases,
                         ::testing::Values(AimCase{"right", {3, 1.4f, 15}, 1.0f, 0.5f, 0.0f},    // to the right
                                           AimCase{"left_and_up", {-4, 3, 20}, 1.0f, 0.5f, 0.0f},     // left and up
                                           AimCase{"down_close", {0, -1, 8}, 1.0f, 0.5f, 0.0f},      // down, close
                                           AimCase{"half_weight_half_way", {6, 1.4f, 10}, 0.5f, 20.0f, 5.0f}),
                         testsupport::CaseName()); // half way

} // namespace

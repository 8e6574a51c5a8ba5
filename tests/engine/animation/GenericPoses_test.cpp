/*
 * Tests the pose functions and the skeleton they act on, first as numbers and then on a built
 * figure. A pose function is fetched by name from the library and called with a phase from 0 to 1,
 * and it fills in joint rotations and a root offset. The numeric tests sample phases and compare
 * rotations by angle. The figure test applies a pose to a character's rig and checks where head,
 * hands and feet end up, which catches a rotation that is well formed but goes the wrong way.
 */
#include "engine/animation/GenericPoses.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/animation/PoseLibrary.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/CharacterRig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using engine::Joint;
using engine::Pose;
using engine::PoseLibrary;
using engine::Skeleton;

namespace {
// Degrees of the rotation that leads from `a` to `b`, for unit quaternions. It tells how far apart
// they are, not about which axis or in which direction.
float AngleBetween(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

// Reduces two poses to the joint that differs most. The root offset is left out, so a test that
// cares about it has to check it apart.
float LargestJointAngle(const Pose& a, const Pose& b) {
    float largest = 0;
    for (std::size_t i = 0; i < Skeleton::kJointCount; ++i)
        largest = std::max(largest, AngleBetween(a.rotations[i], b.rotations[i]));
    return largest;
}
} // namespace

// Every generic pose gives unit rotations and a finite root offset across its clip, and changes
// over it, so a model never collapses or freezes on a bad formula.
TEST(GenericPoses, EveryPoseIsWellFormedAndMoves) {
    PoseLibrary library;
    const auto names = library.Names();
    // Adding a pose to the library means raising this count; the loop below takes its names from
    // the library and covers the new pose without a change.
    EXPECT_EQ(names.size(), 17u);
    for (const std::string& name : names) {
        // Sums the largest joint change of each of the 40 steps, not the distance between the
        // ends, since a cycle returns to its start and would score zero. A joint that swings out 2
        // degrees and back again scores 4.
        float travel = 0;
        Pose previous;
        library.Find(name)(0.0f, previous);
        // Phase 0 is already in `previous`, so the samples run from 0.025 to 1.
        for (int i = 1; i <= 40; ++i) {
            Pose p;
            library.Find(name)(static_cast<float>(i) / 40.0f, p);
            for (const glm::quat& q : p.rotations) ASSERT_NEAR(glm::length(q), 1.0f, 1e-4) << name << " at " << i;
            // One call serves for three components: an infinity or NaN in any of them survives the
            // sum, and opposite infinities add up to NaN.
            ASSERT_TRUE(std::isfinite(p.rootOffset.x + p.rootOffset.y + p.rootOffset.z)) << name;
            travel += LargestJointAngle(previous, p);
            previous = p;
        }
        EXPECT_GT(travel, 3.0f) << name << " hardly moves";
    }
}

// Looping clips end where they begin, so a loop shows no jump.
TEST(GenericPoses, CyclesJoinUpAtTheirEnds) {
    PoseLibrary library;
    for (const char* name : {"idle", "walk", "run", "aim", "shamble_idle", "shamble", "shamble_run"}) {
        Pose start, end;
        library.Find(name)(0.0f, start);
        library.Find(name)(1.0f, end);
        EXPECT_LT(LargestJointAngle(start, end), 0.5f) << name;
        // Needed beside the joint check, which would not notice a body that ends its cycle higher
        // or further along.
        EXPECT_LT(glm::length(start.rootOffset - end.rootOffset), 1e-3f) << name;
    }
}

// A character that died lies on the ground; one that got up stands again.
TEST(GenericPoses, DeathEndsLyingAndGettingUpEndsStanding) {
    PoseLibrary library;
    Pose dead, up;
    library.Find("die")(1.0f, dead);
    library.Find("getup")(1.0f, up);
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation. The hips end 90 degrees from
    // upright; the angle does not show which way the body falls, and the figure test checks that.
    EXPECT_NEAR(AngleBetween(dead[Joint::Hips], glm::quat(1, 0, 0, 0)), 90.0f, 1.0f);
    // The hips must come down as well, as turning them alone would leave the body lying in the air
    // at standing height.
    EXPECT_LT(dead.rootOffset.y, -0.5f);
    EXPECT_LT(AngleBetween(up[Joint::Hips], glm::quat(1, 0, 0, 0)), 1.0f);
    EXPECT_NEAR(up.rootOffset.y, 0.0f, 1e-3);
}

TEST(Skeleton, NamesParentsAndSwingDirection) {
    EXPECT_EQ(Skeleton::Find("LeftLowerArm"), Joint::LeftLowerArm);
    EXPECT_FALSE(Skeleton::Find("Tail").has_value());
    EXPECT_EQ(Skeleton::Name(Joint::RightUpperLeg), "RightUpperLeg");
    EXPECT_FALSE(Skeleton::Parent(Joint::Hips).has_value());
    EXPECT_EQ(Skeleton::Parent(Joint::RightLowerArm), Joint::RightUpperArm);
    // Starts at 1 because index 0 is Hips, the root, which has no parent.
    for (std::size_t i = 1; i < Skeleton::kJointCount; ++i) {
        auto parent = Skeleton::Parent(static_cast<Joint>(i));
        ASSERT_TRUE(parent.has_value());
        EXPECT_LT(engine::JointIndex(*parent), i) << "parents come first, so a walk in index order is top-down";
    }
    // A forward swing brings a hanging arm towards +z.
    const glm::vec3 hand = Skeleton::Swing(90.0f) * glm::vec3(0, -1, 0);
    // The hand starts straight down at (0, -1, 0) and ends at (0, 0, 1); a swing with the wrong
    // sign would give -1.
    EXPECT_NEAR(hand.z, 1.0f, 1e-5);
    Pose p;
    p[Joint::Head] = Skeleton::Twist(30.0f);
    ASSERT_TRUE(p.Find("Head").has_value());
    // Measured from no rotation, a twist's angle is its own 30 degrees, whatever its axis.
    EXPECT_NEAR(AngleBetween(*p.Find("Head"), glm::quat(1, 0, 0, 0)), 30.0f, 1e-3);
    EXPECT_FALSE(p.Find("Tail").has_value());
}

// What the poses look like on a built figure: each reads as what its name promises.

namespace {

// Where the parts of a standard figure (facing +z, feet on y = 0) end up in a pose.
struct Figure {
    // World positions. Strike fills them by their order here, so a field that is added or moved
    // has to be matched there.
    glm::vec3 head, chest, hips, rightHand, leftHand, rightFoot, leftFoot;
};

struct Case {
    const char* pose;
    float phase;
    const char* reads; // what a player should see
    // Decides whether the measured figure looks right; `reads` only words the same thing for the
    // failure message.
    std::function<bool(const Figure&)> holds;
};

class GenericPosesTest : public EngineTest {
protected:
    // Builds a new figure, poses it and measures it. Figures of earlier calls may still stand in
    // the scene, but parts are searched from this figure's root, so they do not get mixed up.
    Figure Strike(const char* pose, float phase) {
        engine::GameObject* root = engine::GameObject::Create("Figure");
        engine::CharacterModel::Build(root->transform(), engine::CharacterLook{});
        auto* rig = root->AddComponent<engine::CharacterRig>();
        engine::Pose p;
        engine::PoseFunction f = library.Find(pose);
        EXPECT_NE(f, nullptr) << pose;
        // An unknown name has already failed the test in the line above; the figure then takes the
        // default pose, and no null function is called.
        if (f) f(phase, p);
        rig->ApplyPose(p);
        auto j = [&](const char* name) { return root->transform().FindDeep(name); };
        // The left hand is not looked up by name. The right hand's local offset, mirrored in x,
        // serves as a point in the left lower arm's space, so it follows the proportions of the
        // built figure.
        const glm::vec3 hand = j("RightHand")->localPosition();
        const glm::vec3 leftHand{-hand.x, hand.y, hand.z};
        // A point 0.45 below the lower leg's own origin, which turns with the leg.
        const glm::vec3 ankle{0, -0.45f, 0};
        // Measured after ApplyPose, since the parts' transforms carry these local points into the
        // world as they stand at that moment.
        return {j("Head")->TransformPoint({0, 0.1f, 0}),       j("Spine")->TransformPoint({0, 0.35f, 0}),
                j("Hips")->position(),                          j("RightHand")->position(),
                j("LeftLowerArm")->TransformPoint(leftHand),    j("RightLowerLeg")->TransformPoint(ankle),
                j("LeftLowerLeg")->TransformPoint(ankle)};
    }
    engine::PoseLibrary library;
};

TEST_F(GenericPosesTest, EveryPoseReadsAsItsName) {
    // Height is y and ahead is +z. Movements with a course have several rows: attack has both
    // hands above the head at 0.4 and the right one down ahead at 0.55, and getup takes the head
    // from below 0.45 through a crouch between 0.6 and 1.5 to above 1.55.
    const Case cases[] = {
        {"idle", 0.3f, "stands upright, hands down", [](const Figure& f) { return f.head.y > 1.55f && f.rightHand.y < 1.0f; }},
        {"aim", 0.0f, "holds the gun up and ahead", [](const Figure& f) { return f.rightHand.z > 0.45f && f.rightHand.y > 1.2f; }},
        {"shoot", 0.05f, "holds the gun up and ahead", [](const Figure& f) { return f.rightHand.z > 0.4f && f.rightHand.y > 1.2f; }},
        {"run", 0.25f, "leans forward, one foot ahead", [](const Figure& f) { return f.chest.z > f.hips.z && f.rightFoot.z > 0.3f; }},
        {"walk", 0.25f, "one foot ahead, the other behind", [](const Figure& f) { return f.rightFoot.z > 0.15f && f.leftFoot.z < -0.1f; }},
        {"attack", 0.4f, "both hands raised above the head", [](const Figure& f) { return f.rightHand.y > f.head.y && f.leftHand.y > f.head.y; }},
        {"attack", 0.55f, "hands struck down ahead", [](const Figure& f) { return f.rightHand.z > 0.3f && f.rightHand.y < f.head.y; }},
        {"die", 1.0f, "lies on the back, behind where it stood", [](const Figure& f) { return f.head.y < 0.45f && f.head.z < -0.6f && f.rightFoot.z > f.head.z; }},
        {"fall", 1.0f, "knocked down backwards, lying", [](const Figure& f) { return f.head.y < 0.45f && f.head.z < -0.6f; }},
        {"getup", 0.0f, "starts lying", [](const Figure& f) { return f.head.y < 0.45f; }},
        {"getup", 0.6f, "crouches, chest over the knees", [](const Figure& f) { return f.head.y > 0.6f && f.head.y < 1.5f; }},
        {"getup", 1.0f, "ends standing", [](const Figure& f) { return f.head.y > 1.55f; }},
        {"reload", 0.45f, "left hand off the gun, down at the belt", [](const Figure& f) { return f.leftHand.y < 1.15f && f.leftHand.z < f.rightHand.z - 0.2f; }},
        {"kick", 0.4f, "right foot kicks forward, high", [](const Figure& f) { return f.rightFoot.z > 0.6f && f.rightFoot.y > 0.4f; }},
        {"swap", 0.4f, "gun lowered", [](const Figure& f) { return f.rightHand.y < 1.15f; }},
        {"defense", 1.0f, "hands before the face", [](const Figure& f) { return f.rightHand.y > 1.3f && f.rightHand.z > 0.1f; }},
        {"shamble", 0.25f, "stooped, both hands reaching ahead", [](const Figure& f) { return f.chest.z > f.hips.z + 0.05f && f.rightHand.z > 0.35f && f.leftHand.z > 0.35f; }},
        {"shamble_run", 0.25f, "thrown forward, one foot ahead", [](const Figure& f) { return f.chest.z > f.hips.z + 0.1f && f.rightFoot.z > 0.3f; }},
        {"hurt", 0.2f, "flinches backwards", [](const Figure& f) { return f.head.z < f.hips.z - 0.05f; }},
    };
    for (const Case& c : cases) {
        const Figure f = Strike(c.pose, c.phase);
        // Parts are printed as y/z; x is left out because no row tests it.
        EXPECT_TRUE(c.holds(f)) << c.pose << " at " << c.phase << " should read: " << c.reads << " (head " << f.head.y
                                << "/" << f.head.z << ", right hand " << f.rightHand.y << "/" << f.rightHand.z
                                << ", left hand " << f.leftHand.y << "/" << f.leftHand.z << ", right foot " << f.rightFoot.y << "/" << f.rightFoot.z << ")";
    }
}

} // namespace

#include "engine/animation/GenericPoses.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/animation/PoseLibrary.h"

using engine::Joint;
using engine::Pose;
using engine::PoseLibrary;
using engine::Skeleton;

namespace {
float AngleBetween(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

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
    EXPECT_EQ(names.size(), 14u);
    for (const std::string& name : names) {
        float travel = 0;
        Pose previous;
        library.Find(name)(0.0f, previous);
        for (int i = 1; i <= 40; ++i) {
            Pose p;
            library.Find(name)(static_cast<float>(i) / 40.0f, p);
            for (const glm::quat& q : p.rotations) ASSERT_NEAR(glm::length(q), 1.0f, 1e-4) << name << " at " << i;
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
    for (const char* name : {"idle", "walk", "run", "aim"}) {
        Pose start, end;
        library.Find(name)(0.0f, start);
        library.Find(name)(1.0f, end);
        EXPECT_LT(LargestJointAngle(start, end), 0.5f) << name;
        EXPECT_LT(glm::length(start.rootOffset - end.rootOffset), 1e-3f) << name;
    }
}

// A character that died lies on the ground; one that got up stands again.
TEST(GenericPoses, DeathEndsLyingAndGettingUpEndsStanding) {
    PoseLibrary library;
    Pose dead, up;
    library.Find("die")(1.0f, dead);
    library.Find("getup")(1.0f, up);
    EXPECT_NEAR(AngleBetween(dead[Joint::Hips], glm::quat(1, 0, 0, 0)), 90.0f, 1.0f);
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
    for (std::size_t i = 1; i < Skeleton::kJointCount; ++i) {
        auto parent = Skeleton::Parent(static_cast<Joint>(i));
        ASSERT_TRUE(parent.has_value());
        EXPECT_LT(engine::JointIndex(*parent), i) << "parents come first, so a walk in index order is top-down";
    }
    // A forward swing brings a hanging arm towards +z.
    const glm::vec3 hand = Skeleton::Swing(90.0f) * glm::vec3(0, -1, 0);
    EXPECT_NEAR(hand.z, 1.0f, 1e-5);
    Pose p;
    p[Joint::Head] = Skeleton::Twist(30.0f);
    ASSERT_TRUE(p.Find("Head").has_value());
    EXPECT_NEAR(AngleBetween(*p.Find("Head"), glm::quat(1, 0, 0, 0)), 30.0f, 1e-3);
    EXPECT_FALSE(p.Find("Tail").has_value());
}

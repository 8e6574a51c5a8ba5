#include "engine/render/CharacterRig.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/animation/AnimatorFixture.h"
#include "engine/render/CharacterModel.h"
#include "engine/scene/Transform.h"

using engine::Joint;

namespace {

const char* kController = R"({
  "parameters": [{"name": "Die", "type": "trigger"}],
  "layers": [{
    "name": "Base", "defaultState": "Walk",
    "states": [
      {"name": "Walk", "pose": "walk", "length": 1, "loop": true,
       "transitions": [{"to": "Dead", "conditions": [{"parameter": "Die"}], "duration": 0.5}]},
      {"name": "Dead", "pose": "die", "length": 1}
    ]
  }]
})";

float Degrees(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

// Watches a joint in LateUpdate, where aiming solvers run, to see what they would see.
class LateReader : public engine::Component {
public:
    engine::Transform* joint = nullptr;
    glm::quat seen{1, 0, 0, 0};

protected:
    void LateUpdate() override { seen = joint->localRotation(); }
};

class CharacterRigTest : public AnimatorTest {
protected:
    // A figure: the animator on the root, the jointed body under it.
    static float Phase(const engine::Animator* a) {
        const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
        return t - std::floor(t);
    }
    // The rig sits on the animator's object, the jointed body under it.
    engine::Animator* SpawnFigure() {
        engine::Animator* animator = Spawn(kController);
        engine::CharacterModel::Build(object->transform(), engine::CharacterLook{});
        rig = object->AddComponent<engine::CharacterRig>();
        return animator;
    }
    engine::Transform* J(Joint j) const { return object->transform().FindDeep(engine::Skeleton::Name(j)); }
    engine::Pose Expected(const char* pose, float phase) {
        engine::Pose p;
        system->poses().Find(pose)(phase, p);
        return p;
    }
    engine::CharacterRig* rig = nullptr;
};

TEST_F(CharacterRigTest, FindsEveryJointOfABuiltBodyByName) {
    SpawnFigure();
    rig->Capture();
    for (std::size_t i = 0; i < engine::Skeleton::kJointCount; ++i) {
        const auto j = static_cast<Joint>(i);
        ASSERT_NE(rig->joint(j), nullptr) << engine::Skeleton::Name(j);
        EXPECT_EQ(rig->joint(j), J(j));
    }
}

TEST_F(CharacterRigTest, JointsTakeThePoseOfTheClipAtItsCurrentTime) {
    engine::Animator* animator = SpawnFigure();
    driver.Step(16);
    const float phase = Phase(animator);
    ASSERT_GT(phase, 0.1f);
    const engine::Pose expected = Expected("walk", phase);
    for (Joint j : {Joint::RightUpperLeg, Joint::LeftUpperLeg, Joint::RightUpperArm, Joint::Spine})
        EXPECT_LT(Degrees(rig->joint(j)->localRotation(), expected[j]), 0.5f) << engine::Skeleton::Name(j);
    // The walk at a quarter cycle swings the legs well apart: the check above is not a rest pose.
    EXPECT_GT(Degrees(J(Joint::RightUpperLeg)->localRotation(), glm::quat(1, 0, 0, 0)), 10.0f);
}

TEST_F(CharacterRigTest, ACrossFadeMovesTheJointsBetweenBothPoses) {
    engine::Animator* animator = SpawnFigure();
    driver.Step(1);
    animator->SetTrigger("Die");
    driver.Step(15); // a quarter of a second into the half-second fade
    ASSERT_TRUE(animator->IsInTransition(0));
    const engine::Pose from = Expected("walk", Phase(animator));
    const engine::Pose to = Expected("die", animator->GetNextAnimatorStateInfo(0).normalizedTime);
    const glm::quat now = J(Joint::RightUpperLeg)->localRotation();
    const float apart = Degrees(from[Joint::RightUpperLeg], to[Joint::RightUpperLeg]);
    ASSERT_GT(apart, 5.0f);
    EXPECT_GT(Degrees(now, from[Joint::RightUpperLeg]), apart * 0.2f);
    EXPECT_GT(Degrees(now, to[Joint::RightUpperLeg]), apart * 0.2f);
    EXPECT_LT(Degrees(now, animator->pose()[Joint::RightUpperLeg]), 0.01f);
}

TEST_F(CharacterRigTest, TheHipsMoveByThePosesRootOffset) {
    engine::Animator* animator = SpawnFigure();
    const glm::vec3 rest = J(Joint::Hips)->localPosition();
    animator->Play("Dead", 0, 0.99f);
    driver.Step(1);
    const glm::vec3 offset = animator->pose().rootOffset;
    ASSERT_GT(glm::length(offset), 0.3f);
    EXPECT_LT(glm::distance(J(Joint::Hips)->localPosition(), rest + offset), 1e-4f);
}

TEST_F(CharacterRigTest, LateUpdateSeesThePoseOfTheSameFrame) {
    engine::Animator* animator = SpawnFigure();
    auto* reader = object->AddComponent<LateReader>();
    reader->joint = J(Joint::RightUpperLeg);
    driver.Step(10);
    EXPECT_LT(Degrees(reader->seen, animator->pose()[Joint::RightUpperLeg]), 0.01f);
}

TEST_F(CharacterRigTest, ATurnGivenInLateUpdateIsNotUndoneByTheRig) {
    Spawn(kController);
    engine::CharacterModel::Build(object->transform(), engine::CharacterLook{});
    // An aiming solver turns the arm after the animation; the picture must show its turn.
    struct Solver : engine::Component {
        engine::Transform* arm = nullptr;
        glm::quat turned{1, 0, 0, 0};
        void LateUpdate() override {
            arm->SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)) * arm->localRotation());
            turned = arm->localRotation();
        }
    };
    // Added before the rig, so whatever runs LateUpdate in the order of adding would run it first.
    auto* solver = object->AddComponent<Solver>();
    solver->arm = J(Joint::RightUpperArm);
    rig = object->AddComponent<engine::CharacterRig>();
    driver.Step(5);
    EXPECT_LT(Degrees(J(Joint::RightUpperArm)->localRotation(), solver->turned), 1e-3f);
}

TEST_F(CharacterRigTest, TwoRigsOnOneBodyDoNotTurnItTwice) {
    // Each rig takes the joints' rest before any pose turned them, so the second does not take the
    // first one's pose for the rest and pose the body on top of it.
    engine::Animator* animator = SpawnFigure();
    object->AddComponent<engine::CharacterRig>();
    driver.Step(10);
    EXPECT_LT(Degrees(J(Joint::RightUpperLeg)->localRotation(), animator->pose()[Joint::RightUpperLeg]), 0.01f);
    EXPECT_GT(Degrees(J(Joint::RightUpperLeg)->localRotation(), glm::quat(1, 0, 0, 0)), 5.0f);
}

TEST_F(CharacterRigTest, ADisabledAnimatorLeavesTheLastPose) {
    engine::Animator* animator = SpawnFigure();
    driver.Step(10);
    const glm::quat held = J(Joint::LeftUpperLeg)->localRotation();
    animator->SetEnabled(false);
    driver.Step(20);
    EXPECT_LT(Degrees(J(Joint::LeftUpperLeg)->localRotation(), held), 1e-3f);
}

TEST_F(CharacterRigTest, ListenersRemovedOrDestroyedByAnotherListenerAreNotCalledAndTheRestAre) {
    SpawnFigure();
    engine::GameObject* other = engine::GameObject::Create("Other");
    engine::CharacterModel::Build(other->transform(), engine::CharacterLook{});
    auto* otherRig = other->AddComponent<engine::CharacterRig>();
    otherRig->SetAnimator(object->GetComponent<engine::Animator>());
    struct Counter : engine::PoseListener {
        int calls = 0;
        void OnPosesEvaluated() override { ++calls; }
    } removed, after;
    // A listener ahead of the others takes one out and destroys a rig in the middle of the calls.
    struct Killer : engine::PoseListener {
        engine::AnimationSystem* system = nullptr;
        engine::PoseListener* leaving = nullptr;
        engine::GameObject* victim = nullptr;
        void OnPosesEvaluated() override {
            if (leaving) system->RemovePoseListener(leaving);
            if (victim) engine::DestroyImmediate(victim);
            leaving = nullptr;
            victim = nullptr;
        }
    } killer;
    killer.system = system;
    killer.leaving = &removed;
    killer.victim = other;
    system->RemovePoseListener(rig);
    system->RemovePoseListener(otherRig);
    for (engine::PoseListener* l : std::initializer_list<engine::PoseListener*>{&killer, otherRig, &removed, rig, &after})
        system->AddPoseListener(l);
    driver.Step(3);
    EXPECT_EQ(removed.calls, 0) << "taken out before its turn in the same frame";
    EXPECT_EQ(after.calls, 3) << "the listeners behind the removed ones are still called, once a frame";
    EXPECT_GT(Degrees(J(Joint::RightUpperLeg)->localRotation(), glm::quat(1, 0, 0, 0)), 1.0f);
    system->RemovePoseListener(&killer);
    system->RemovePoseListener(&after);
}

} // namespace

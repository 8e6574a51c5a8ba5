#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// World matrices are cached and marked stale down the tree; these tests check the cache against
// matrices made from the local values alone, after moves, poses and reads in every order.
class TransformCacheTest : public EngineTest {
protected:
    // A rig-like tree: root > model > hips > {spine > {head, arm > hand}, thigh > shin}, and a
    // lone object beside the model.
    void SetUp() override {
        for (const char* name : {"root", "model", "hips", "spine", "head", "arm", "hand", "thigh", "shin", "beside"})
            nodes.push_back(&GameObject::Create(name)->transform());
        const int parents[] = {-1, 0, 1, 2, 3, 3, 5, 2, 7, 0};
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            nodes[i]->SetParent(nodes[static_cast<std::size_t>(parents[i])], false);
            nodes[i]->SetLocalPosition({0.1f * float(i), 0.5f, 0.2f});
        }
    }

    static glm::mat4 FromLocals(const Transform* t) {
        glm::mat4 m(1.0f);
        for (; t; t = t->parent())
            m = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                glm::scale(glm::mat4(1.0f), t->localScale()) * m;
        return m;
    }

    void ExpectAllCurrent(const std::string& when) {
        for (const Transform* t : nodes) {
            const glm::mat4 expected = FromLocals(t), cached = t->localToWorldMatrix();
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    ASSERT_NEAR(cached[c][r], expected[c][r], 1e-4f) << t->gameObject()->name() << " " << when;
        }
    }

    Transform& Node(const char* name) {
        return **std::find_if(nodes.begin(), nodes.end(), [&](Transform* t) { return t->gameObject()->name() == name; });
    }

    std::vector<Transform*> nodes;
};

TEST_F(TransformCacheTest, WorldMatricesFollowEveryChangeWhateverWasReadBetween) {
    // Random moves, turns, scalings, poses of the hips' subtree and reads of single nodes, each
    // read checked against the locals: a mark that stopped short of a node read since leaves it stale.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<std::size_t> pick(0, 9);
    Transform& hips = Node("hips");
    const std::vector<Transform*> joints = {&hips, &Node("spine"), &Node("head"), &Node("arm"),
                                            &Node("hand"), &Node("thigh"), &Node("shin")};
    for (int step = 0; step < 400; ++step) {
        Transform& t = *nodes[pick(rng)];
        switch (step % 5) {
        case 0: t.SetLocalPosition({unit(rng), unit(rng), unit(rng)}); break;
        case 1: t.SetLocalRotation(glm::quat(1.0f, unit(rng), unit(rng), unit(rng))); break;
        case 2: t.SetPosition({unit(rng) * 5, unit(rng), unit(rng) * 5}); break;
        case 3: {
            std::vector<glm::quat> rotations;
            for (std::size_t i = 0; i < joints.size(); ++i) rotations.emplace_back(1.0f, unit(rng), unit(rng), unit(rng));
            hips.SetLocalPose({unit(rng), unit(rng), unit(rng)}, joints, rotations);
            break;
        }
        case 4: t.SetLocalScale(glm::vec3(1.0f + 0.5f * unit(rng))); break;
        }
        // Read one node (cleaning it and what is above it), sometimes two.
        const Transform* read = nodes[pick(rng)];
        ASSERT_NEAR(glm::distance(read->position(), glm::vec3(FromLocals(read)[3])), 0.0f, 1e-4f) << "step " << step;
        if (step % 3 == 0) (void)nodes[pick(rng)]->position();
    }
    ExpectAllCurrent("at the end");
}

struct Sequence {
    const char* name;
    std::vector<const char*> readFirst; // nodes read after the first move
};
[[maybe_unused]] void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class TransformMarks : public TransformCacheTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(TransformMarks, ASecondMoveReachesWhatWasReadAfterTheFirst) {
    Transform& root = Node("root");
    Transform& hips = Node("hips");
    Transform& hand = Node("hand");
    hand.Watch(); // as a collider's transform is
    std::vector<Transform*> moved;
    root.SetPosition({1, 0, 0});
    for (const char* name : GetParam().readFirst) (void)Node(name).position();
    Transform::TakeMoved(moved); // cleans the hand
    ExpectAllCurrent("after the first move");
    const std::uint32_t handVersion = hand.version();

    root.SetPosition({4, 0, 2});
    Transform* const joints[] = {&hips};
    const glm::quat turn = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    hips.SetLocalPose({0, 0.1f, 0}, joints, std::span<const glm::quat>(&turn, 1));
    ExpectAllCurrent("after the second move and a pose");
    EXPECT_NE(hand.version(), handVersion);
    Transform::TakeMoved(moved);
    EXPECT_EQ(moved, std::vector<Transform*>{&hand}) << "a watched transform below a moved one is listed";
    hand.Unwatch();
}

INSTANTIATE_TEST_SUITE_P(Reads, TransformMarks,
                         ::testing::Values(Sequence{"nothing_read", {}}, Sequence{"the_leaf", {"shin"}},
                                           Sequence{"a_middle_joint", {"spine"}},
                                           Sequence{"a_sibling_of_the_watched", {"head"}},
                                           Sequence{"everything", {"head", "hand", "shin", "beside", "model"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

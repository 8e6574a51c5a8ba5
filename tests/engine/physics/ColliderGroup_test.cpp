#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
constexpr float kTol = 1e-3f;
constexpr int kLayer0 = 1 << 0, kLayer1 = 1 << 1, kLayer2 = 1 << 2;

// A body standing at (0, 0, 10), facing the origin, its parts under "Model":
//   "Body"  upright capsule (radius 0.3, height 1.6) centred 1 up, layer 0
//   "Head"  sphere of radius 0.2, 2 up, layer 0
//   "Plate" thin box in front of the body (toward the origin), 1 up, layer 1
//   "Sense" trigger-sized box around it all, layer 2, solid
// With `grouped` the root carries a ColliderGroup; queries must see the same either way.
class GroupTest : public EngineTest {
protected:
    void Build(bool grouped) {
        root = GameObject::Create("Zombie");
        root->transform().SetPosition({0, 0, 10});
        if (grouped) group = root->AddComponent<ColliderGroup>();
        model = Child(root, "Model", {0, 0, 0}, 0);
        Child(model, "Body", {0, 1, 0}, 0)->AddComponent<CapsuleCollider>(0.3f, 1.6f);
        head = Child(model, "Head", {0, 2, 0}, 0)->AddComponent<SphereCollider>(0.2f);
        Child(root, "Plate", {0, 1, -0.5f}, 1)->AddComponent<BoxCollider>(glm::vec3(0.8f, 0.6f, 0.05f));
        Child(root, "Sense", {0, 1, 0}, 2)->AddComponent<BoxCollider>(glm::vec3(1.2f, 2.4f, 1.2f));
    }
    static GameObject* Child(GameObject* parent, const std::string& name, const glm::vec3& at, int layer) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        o->transform().SetLocalPosition(at);
        o->SetLayer(layer);
        return o;
    }
    // The name of what a ray from (x, y, 0) along +z hits first, or "".
    static std::string Shot(float x, float y, int mask = Physics::kAllLayers, float* distance = nullptr) {
        RaycastHit hit;
        if (!Physics::Raycast({x, y, 0}, {0, 0, 1}, hit, 100.0f, mask)) return {};
        if (distance) *distance = hit.distance;
        return hit.collider->gameObject()->name();
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* c : colliders) names.push_back(c->gameObject()->name());
        std::sort(names.begin(), names.end());
        return names;
    }

    GameObject* root = nullptr;
    GameObject* model = nullptr;
    SphereCollider* head = nullptr;
    ColliderGroup* group = nullptr;
};

struct ShotCase {
    const char* name;
    float x, y;
    int mask;
    const char* expected;
    float distance;
};
[[maybe_unused]] void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class GroupShots : public GroupTest, public ::testing::WithParamInterface<std::tuple<ShotCase, bool>> {};

TEST_P(GroupShots, HitTheSamePartGroupedOrAlone) {
    const auto& [c, grouped] = GetParam();
    Build(grouped);
    float distance = -1;
    EXPECT_EQ(Shot(c.x, c.y, c.mask, &distance), c.expected);
    if (*c.expected) {
        EXPECT_NEAR(distance, c.distance, kTol);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, GroupShots,
    ::testing::Combine(::testing::Values(ShotCase{"plate_in_front", 0, 1, kLayer0 | kLayer1, "Plate", 9.475f},
                                         ShotCase{"body_behind_the_plate", 0, 1, kLayer0, "Body", 9.7f},
                                         ShotCase{"head_above_it", 0, 2, kLayer0 | kLayer1, "Head", 9.8f},
                                         ShotCase{"sense_box_first_on_its_layer", 0, 2, kLayer2, "Sense", 9.4f},
                                         ShotCase{"beside_every_part", 0.5f, 2.1f, kLayer0 | kLayer1, "", 0},
                                         ShotCase{"mask_of_nothing", 0, 1, 0, "", 0}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_grouped" : "_alone");
    });

TEST_F(GroupTest, PartsAreWhereTheBodyIsTheMomentItMoved) {
    Build(true);
    ASSERT_EQ(Shot(0, 2, kLayer0), "Head");
    // Moved and turned within the frame, with no physics step between: the next shot sees it.
    root->transform().SetPosition({3, 0, 10});
    EXPECT_EQ(Shot(0, 2, kLayer0), "");
    EXPECT_EQ(Shot(3, 2, kLayer0), "Head");
    EXPECT_EQ(Shot(3, 1, kLayer0 | kLayer1), "Plate");
    root->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    float distance = 0;
    EXPECT_EQ(Shot(3, 1, kLayer0 | kLayer1, &distance), "Body"); // the plate now faces +x
    EXPECT_NEAR(distance, 9.7f, kTol);
    driver.Step();
    EXPECT_EQ(Shot(3, 2, kLayer0), "Head");
}

TEST_F(GroupTest, APartMovedWithinTheGroupOrAScaledGroupIsPlacedAgain) {
    Build(true);
    head->transform().SetLocalPosition({0, 3, 0});
    EXPECT_EQ(Shot(0, 2, kLayer0), "");
    EXPECT_EQ(Shot(0, 3, kLayer0), "Head");
    model->transform().SetLocalPosition({1, 0, 0}); // a joint between the part and the group
    EXPECT_EQ(Shot(1, 3, kLayer0), "Head");
    EXPECT_EQ(Shot(0, 3, kLayer0), "");

    root->transform().SetLocalScale(glm::vec3(2.0f));
    float distance = 0;
    EXPECT_EQ(Shot(2, 6, kLayer0, &distance), "Head"); // twice as far up and out, twice the radius
    EXPECT_NEAR(distance, 9.6f, kTol);
}

TEST_F(GroupTest, MembersFollowTheGroupsLifeAndTheirOwn) {
    Build(true);
    EXPECT_EQ(group->members().size(), 4u);
    group->SetEnabled(false);
    EXPECT_TRUE(group->members().empty());
    EXPECT_EQ(Shot(0, 2, kLayer0), "Head"); // standing alone now
    root->transform().SetPosition({3, 0, 10});
    EXPECT_EQ(Shot(3, 2, kLayer0), "Head");
    group->SetEnabled(true);
    EXPECT_EQ(group->members().size(), 4u);

    // Moved out from under the group: it stands alone where it now hangs.
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    elsewhere->transform().SetPosition({-4, 0, 10});
    head->transform().SetParent(&elsewhere->transform(), false);
    EXPECT_EQ(Shot(-4, 2, kLayer0), "Head");
    EXPECT_EQ(Shot(3, 2, kLayer0), "");
    EXPECT_EQ(group->members().size(), 3u);
    root->transform().SetPosition({-4, 0, 20}); // the group moves behind the head; the head stays
    EXPECT_EQ(Shot(-4, 2, kLayer0), "Head");
    // Under a nearer group (the new parent's), it becomes that group's part.
    ColliderGroup* nearer = elsewhere->AddComponent<ColliderGroup>();
    EXPECT_EQ(Names(nearer->members()), std::vector<std::string>{"Head"});
    elsewhere->transform().SetParent(&root->transform(), true);
    EXPECT_EQ(Shot(-4, 2, kLayer0), "Head");
    EXPECT_EQ(Names(nearer->members()), std::vector<std::string>{"Head"});
    EXPECT_EQ(group->members().size(), 3u);
    model->transform().SetParent(&elsewhere->transform(), true); // Body joins the nearer group
    EXPECT_EQ(Shot(-4, 1, kLayer0), "Body");
    EXPECT_EQ(Names(nearer->members()), (std::vector<std::string>{"Body", "Head"}));
    EXPECT_EQ(group->members().size(), 2u);
    model->transform().SetParent(&root->transform(), true);
    EXPECT_EQ(Shot(-4, 1, kLayer0), "Body");
    nearer->SetEnabled(false); // its part goes to the group above
    EXPECT_EQ(Shot(-4, 2, kLayer0), "Head");
    EXPECT_EQ(group->members().size(), 4u);

    // Disabled or destroyed parts are not hit; the rest still are.
    root->transform().Find("Plate")->gameObject()->SetActive(false);
    EXPECT_EQ(Shot(-4, 1, kLayer0 | kLayer1), "Body");
    World::Current().DestroyImmediate(root->transform().Find("Model")->gameObject());
    EXPECT_EQ(Shot(-4, 1, kLayer0), "");
    EXPECT_EQ(Names(group->members()), (std::vector<std::string>{"Head", "Sense"}));
}

TEST_F(GroupTest, SweepsAndOverlapsNameEachPartOnce) {
    Build(true);
    const std::vector<RaycastHit> hits =
        Physics::BoxCastAll({0, 1.5f, 0}, glm::vec3(0.1f, 0.6f, 0.1f), {0, 0, 1}, glm::quat(1, 0, 0, 0), 100.0f, kLayer0 | kLayer1);
    std::vector<Collider*> met;
    for (const RaycastHit& h : hits) met.push_back(h.collider.get());
    EXPECT_EQ(Names(met), (std::vector<std::string>{"Body", "Head", "Plate"}));
    for (const RaycastHit& h : hits) {
        if (h.collider->gameObject()->name() == "Plate") {
            EXPECT_NEAR(h.distance, 9.375f, kTol);
        }
    }

    RaycastHit first;
    ASSERT_TRUE(Physics::SphereCast({0, 2, 0}, 0.1f, {0, 0, 1}, first, 100.0f, kLayer0));
    EXPECT_EQ(first.collider, head);
    EXPECT_NEAR(first.distance, 9.7f, kTol);

    EXPECT_EQ(Names(Physics::OverlapBox({0, 2, 10}, glm::vec3(0.15f), glm::quat(1, 0, 0, 0), kLayer0 | kLayer1)),
              std::vector<std::string>{"Head"});
    EXPECT_EQ(Names(Physics::OverlapBox({0, 1, 10}, glm::vec3(0.1f))), (std::vector<std::string>{"Body", "Sense"}));
    EXPECT_FALSE(Physics::CheckBox({0, 2, 10}, glm::vec3(0.3f), glm::quat(1, 0, 0, 0), kLayer1));
}

// A crowd: bodies in a field ahead of the origin, each on its own layer, half of them grouped
// zombies (a capsule and a sphere), half lone boxes. A ray through it hits what the nearest of the
// single-layer casts hits: one body at a time, nothing can be left out by the walk's pruning.
class CrowdRays : public EngineTest {};

TEST_F(CrowdRays, ARayThroughACrowdHitsItsNearestBody) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-6.0f, 6.0f), deep(4.0f, 40.0f), unit(-1.0f, 1.0f);
    constexpr int kBodies = 30;
    for (int layer = 0; layer < kBodies; ++layer) {
        GameObject* body = GameObject::Create("body" + std::to_string(layer));
        body->transform().SetPosition({across(rng), 0, deep(rng)});
        body->SetLayer(layer);
        if (layer % 2 == 0) {
            body->AddComponent<ColliderGroup>();
            for (const auto& [name, at] : {std::pair{"Body", glm::vec3(0, 1, 0)}, std::pair{"Head", glm::vec3(0, 2, 0)}}) {
                GameObject* part = GameObject::Create(name);
                part->transform().SetParent(&body->transform(), false);
                part->transform().SetLocalPosition(at);
                part->SetLayer(layer);
                if (at.y < 1.5f)
                    part->AddComponent<CapsuleCollider>(0.3f, 1.6f);
                else
                    part->AddComponent<SphereCollider>(0.2f);
            }
        } else {
            body->AddComponent<BoxCollider>(glm::vec3(0.8f, 1.5f, 0.8f));
        }
    }
    int hits = 0;
    for (int shot = 0; shot < 300; ++shot) {
        const glm::vec3 from(across(rng) * 0.5f, 0.2f + std::abs(unit(rng)) * 2.0f, 0.0f);
        const glm::vec3 direction = glm::normalize(glm::vec3(unit(rng) * 0.3f, unit(rng) * 0.05f, 1.0f));
        float nearest = 1e9f;
        int nearestLayer = -1;
        for (int layer = 0; layer < kBodies; ++layer) {
            RaycastHit alone;
            if (Physics::Raycast(from, direction, alone, 100.0f, 1 << layer) && alone.distance < nearest) {
                nearest = alone.distance;
                nearestLayer = layer;
            }
        }
        RaycastHit hit;
        const bool any = Physics::Raycast(from, direction, hit, 100.0f, Physics::kAllLayers);
        ASSERT_EQ(any, nearestLayer >= 0) << "shot " << shot;
        if (!any) continue;
        ++hits;
        EXPECT_EQ(hit.collider->gameObject()->layer(), nearestLayer) << "shot " << shot;
        EXPECT_NEAR(hit.distance, nearest, 1e-5f) << "shot " << shot;
    }
    EXPECT_GT(hits, 100) << "a good part of the shots should meet the crowd";
}

TEST_F(CrowdRays, ABodyWhoseBoxTheRayEntersFirstButMeetsLateHidesNothingBehindIt) {
    // A long capsule lying across the ray: its box starts about 8 ahead, the capsule itself is met
    // about 11.6 ahead. A small box between them, entered later, is met first.
    GameObject* log = GameObject::Create("Log");
    log->transform().SetPosition({0, 0, 12});
    log->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                                 glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    log->AddComponent<CapsuleCollider>(0.3f, 10.0f);
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition({0, 0, 10});
    crate->AddComponent<BoxCollider>(glm::vec3(0.4f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Crate");
    EXPECT_NEAR(hit.distance, 9.8f, kTol);
}

} // namespace

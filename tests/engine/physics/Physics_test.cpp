/*
 * Runs rays, sweeps and overlap tests against the small scene that PhysicsTest builds afresh for
 * each test, and compares the reported collider, distance, point and normal with values worked out
 * from the shapes' sizes. Most checks aim along +z from the origin, where the trigger, the box and
 * the sphere stand in line, so a collider that drops out shows up as the next one being named.
 * Later tests change a transform, layer, flag or shape and query again with no step between, so a
 * change that waited for a frame would fail them. Layer masks keep unrelated parts of the scene
 * out of a measurement.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {
// Tolerance for rays. The sweeps below are given 1e-2 instead.
constexpr float kTol = 1e-3f;
constexpr int kLayer0 = 1 << 0, kLayer1 = 1 << 1, kLayer2 = 1 << 2;

// One ray and its expected result. On a miss the test returns early, so distance and normal are
// not read in those rows.
struct RayCase {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    int mask;
    const char* expected; // "" for a miss
    float distance;
    glm::vec3 normal;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
[[maybe_unused]] void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RaycastCases : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, FindsTheFirstColliderInTheMaskAndSkipsTriggers) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
    // A case whose name is empty expects a miss. The failure message names whatever was hit by
    // mistake.
    ASSERT_EQ(found, *c.expected != '\0') << NameOf(hit);
    if (!found) return;
    EXPECT_EQ(NameOf(hit), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, kTol);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, kTol);
    // The direction is normalised here because distances are in world units: the {0, 0, 7} case
    // still expects 4.5, not 4.5 / 7.
    EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.distance), 0.0f, kTol);
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
}

// Distances come from the near faces: the box at 5 - 0.5 = 4.5, the sphere at 10 - 0.5 = 9.5, the
// capsule at 3 - 0.5 = 2.5. The capsule_side ray starts inside the box, which is also on layer 0,
// yet expects the capsule: a ray does not report the collider it starts in, unlike the sweeps
// below. A zero direction is a plain miss.
INSTANTIATE_TEST_SUITE_P(
    Fixture, RaycastCases,
    ::testing::Values(
        RayCase{"through_trigger_to_box", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, Physics::kAllLayers, "Box", 4.5f, {0, 0, -1}},
        RayCase{"unnormalised_direction", {0, 0, 0}, {0, 0, 7}, 100.0f, Physics::kAllLayers, "Box", 4.5f, {0, 0, -1}},
        RayCase{"mask_skips_layer0", {0, 0, 0}, {0, 0, 1}, 100.0f, kLayer1, "Sphere", 9.5f, {0, 0, -1}},
        RayCase{"too_short", {0, 0, 0}, {0, 0, 1}, 4.4f, Physics::kAllLayers, "", 0, {}},
        RayCase{"mask_of_nothing", {0, 0, 0}, {0, 0, 1}, 100.0f, 0, "", 0, {}},
        RayCase{"down_to_mesh", {0, 0, 0}, {0, -1, 0}, 100.0f, kLayer2, "Ground", 1.0f, {0, 1, 0}},
        RayCase{"capsule_side", {0, 0.2f, 5}, {1, 0, 0}, 100.0f, kLayer0, "Capsule", 2.5f, {-1, 0, 0}},
        RayCase{"zero_direction", {0, 0, 0}, {0, 0, 0}, 100.0f, Physics::kAllLayers, "", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, LinecastStopsAtItsEnd) {
    RaycastHit hit;
    // The box's face is at 4.5, just past this end. The longer line then reports 4.5 in world
    // units, not the fraction 0.75 of its length.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4.4f}, hit));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 6}, hit));
    EXPECT_EQ(NameOf(hit), "Box");
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}, hit)); // a point hits nothing
}

TEST_F(PhysicsTest, SphereAndBoxSweepsStopWhereTheShapeTouches) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(NameOf(hit), "Box");
    // A sweep's distance is how far the shape's centre travels: 4.5 - 0.5 = 4.0, while the contact
    // point stays on the box's face at 4.5.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-2f);

    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, glm::vec3(0.25f), {0, 0, 1}, hit, glm::quat(1, 0, 0, 0), 100.0f));
    EXPECT_EQ(NameOf(hit), "Box");
    // The half extent is taken off in the same way: 4.5 - 0.25 = 4.25.
    EXPECT_NEAR(hit.distance, 4.25f, 1e-2f);

    // A box wide enough to graze the capsule beside the path, which stands nearer than the sphere.
    ASSERT_TRUE(Physics::BoxCast({2.5f, 0, 0}, glm::vec3(0.6f), {0, 0, 1}, hit, glm::quat(1, 0, 0, 0), 100.0f, kLayer0));
    EXPECT_EQ(NameOf(hit), "Capsule");
    // The swept box spans x from 1.9 to 3.1, so it clears the box, which ends at 0.5, and meets
    // the capsule's front at z = 4.5: 4.5 - 0.6 = 3.9.
    EXPECT_NEAR(hit.distance, 3.9f, 1e-2f);

    // Too short, and outside the mask.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 3.9f));
    // Layer 2 holds the ground at y = -1, which this box, reaching down to -0.25, passes over.
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, glm::vec3(0.25f), {0, 0, 1}, hit, glm::quat(1, 0, 0, 0), 100.0f, kLayer2));
}

TEST_F(PhysicsTest, SweepStartingInsideAColliderReportsItAtDistanceZero) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({0, 0, 5}, glm::vec3(0.1f), {0, 0, 1}, hit, glm::quat(1, 0, 0, 0), 10.0f, kLayer0));
    EXPECT_EQ(NameOf(hit), "Box");
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    // With no travel there is no surface contact to report, so the point is the sweep's start and
    // the normal is the reverse of its direction.
    EXPECT_EQ(hit.point, glm::vec3(0, 0, 5));
    EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));
    // A trigger the sweep starts in is not reported either.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 3}, 0.1f, {0, 0, 1}, hit, 1.0f));
}

TEST_F(PhysicsTest, BoxCastAllReportsEveryColliderOnceWithItsOwnDistance) {
    // Spans x in [-1, 4]: the box, the capsule and the sphere lie in the path, the trigger too.
    auto hits = Physics::BoxCastAll({1.5f, 0, 0}, {2.5f, 0.5f, 0.5f}, {0, 0, 1}, glm::quat(1, 0, 0, 0), 20.0f,
                                    kLayer0 | kLayer1);
    // The map would fold repeated names together, so both sizes are checked: hits.size() catches a
    // collider reported twice, the map's size shows that three different ones were met.
    std::map<std::string, float> distanceByName;
    for (const RaycastHit& h : hits) distanceByName[NameOf(h)] = h.distance;
    ASSERT_EQ(hits.size(), 3u);
    ASSERT_EQ(distanceByName.size(), 3u);
    // The swept box's front is 0.5 ahead of its centre, so each distance is the near face less
    // 0.5: 4.5 gives 4.0 and 9.5 gives 9.0.
    EXPECT_NEAR(distanceByName["Box"], 4.0f, 1e-2f);
    EXPECT_NEAR(distanceByName["Capsule"], 4.0f, 1e-2f);
    EXPECT_NEAR(distanceByName["Sphere"], 9.0f, 1e-2f);

    const auto layer1Only = Physics::BoxCastAll({1.5f, 0, 0}, {2.5f, 0.5f, 0.5f}, {0, 0, 1}, glm::quat(1, 0, 0, 0), 20.0f, kLayer1);
    ASSERT_EQ(layer1Only.size(), 1u);
    EXPECT_EQ(NameOf(layer1Only[0]), "Sphere");
    // A range of 3 ends before the first contact at 4.
    EXPECT_TRUE(Physics::BoxCastAll({1.5f, 0, 0}, {2.5f, 0.5f, 0.5f}, {0, 0, 1}, glm::quat(1, 0, 0, 0), 3.0f, kLayer0).empty());
}

TEST_F(PhysicsTest, OverlapBoxSeesSolidCollidersOnly) {
    // The query spans z from 5.4 to 5.8 and so reaches 0.1 into the box, whose far face is at 5.5.
    // At 6.3 it starts at 6.1 and is clear.
    auto inside = Physics::OverlapBox({0, 0, 5.6f}, glm::vec3(0.2f));
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0], box);
    EXPECT_TRUE(Physics::CheckBox({0, 0, 5.6f}, glm::vec3(0.2f)));
    EXPECT_FALSE(Physics::CheckBox({0, 0, 5.6f}, glm::vec3(0.2f), glm::quat(1, 0, 0, 0), kLayer1)); // masked out
    EXPECT_FALSE(Physics::CheckBox({0, 0, 3}, glm::vec3(0.2f)));    // the trigger
    EXPECT_FALSE(Physics::CheckBox({0, 0, 6.3f}, glm::vec3(0.2f))); // just past the box
    // A needle beside the box misses it until it is turned across into it.
    const glm::quat across = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Unturned, the needle reaches x = 0.79 while the box ends at 0.5. Turned, its 0.4 half length
    // lies along x and reaches 0.4.
    EXPECT_FALSE(Physics::CheckBox({0.8f, 0, 5}, {0.01f, 0.01f, 0.4f}, glm::quat(1, 0, 0, 0), kLayer0));
    EXPECT_TRUE(Physics::CheckBox({0.8f, 0, 5}, {0.01f, 0.01f, 0.4f}, across, kLayer0));
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformsWithoutWaitingForAFrame) {
    RaycastHit hit;
    box->transform().SetPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kLayer0));
    EXPECT_NEAR(hit.distance, 7.5f, kTol);

    box->transform().SetLocalScale(glm::vec3(2.0f));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kLayer0));
    // Doubled, the box has a half size of 1, so its face is at 8 - 1 = 7.
    EXPECT_NEAR(hit.distance, 7.0f, kTol);

    // The scale goes back to 1 first, so that the turned box's edge is half a unit square's
    // diagonal, about 0.707, in front of its centre.
    box->transform().SetLocalScale(glm::vec3(1.0f));
    box->transform().SetEulerAngles({0, 45, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kLayer0));
    EXPECT_NEAR(hit.distance, 8.0f - std::sqrt(0.5f), 5e-3f); // the edge is rounded by the collision margin

    // A parent carries its children's colliders, and a centre offset moves the shape.
    GameObject* parent = GameObject::Create("Parent");
    box->transform().SetParent(&parent->transform());
    // The turn is undone so that the centre offset, which is in the box's own space, points along
    // world z.
    box->transform().SetEulerAngles({0, 0, 0});
    box->SetCenter({0, 0, 1});
    parent->transform().SetPosition({0, 0, 2});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kLayer0));
    // Parent 2, box 8 and centre offset 1 put the shape at 11, and its face at 10.5. The sphere's
    // face at 9.5 is nearer, but the mask leaves it out.
    EXPECT_NEAR(hit.distance, 10.5f, kTol);
}

TEST_F(PhysicsTest, InactiveDisabledOrDestroyedCollidersAreNotHit) {
    RaycastHit hit;
    // Each call overwrites the shared hit, and the copy taken further down relies on the last call
    // having found the box.
    const auto firstOnAxis = [&] {
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kLayer0 | kLayer1) ? NameOf(hit) : std::string();
    };
    box->gameObject()->SetActive(false);
    EXPECT_EQ(firstOnAxis(), "Sphere");
    box->gameObject()->SetActive(true);
    EXPECT_EQ(firstOnAxis(), "Box");
    box->SetEnabled(false);
    EXPECT_EQ(firstOnAxis(), "Sphere");
    box->SetEnabled(true);
    EXPECT_EQ(firstOnAxis(), "Box");

    RaycastHit kept = hit;
    DestroyImmediate(box->gameObject());
    EXPECT_EQ(firstOnAxis(), "Sphere");
    EXPECT_EQ(kept.collider.get(), nullptr); // a kept record goes stale instead of dangling
    EXPECT_EQ(kept.transform(), nullptr);
}

TEST_F(PhysicsTest, LayerAndTriggerChangesTakeEffectAtTheNextQuery) {
    RaycastHit hit;
    // The mask tests bit 1 << layer, so layer 3 is outside the first query and is the only layer
    // in the second.
    box->gameObject()->SetLayer(3);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kLayer0 | kLayer1));
    EXPECT_EQ(NameOf(hit), "Sphere");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 1 << 3));
    EXPECT_EQ(NameOf(hit), "Box");
    trigger->SetTrigger(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kLayer0));
    // Now solid, the former trigger is met at 2.5. The box is still on layer 3 and cannot be what
    // this mask finds.
    EXPECT_EQ(NameOf(hit), "Trigger");
}

TEST_F(PhysicsTest, MeshAndShapeChangesRebuildTheCollider) {
    RaycastHit hit;
    sphere->SetRadius(2.0f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kLayer1));
    // The new radius brings the near side to 10 - 2 = 8.
    EXPECT_NEAR(hit.distance, 8.0f, kTol);

    // An empty mesh is accepted and leaves nothing to hit. The collider stays usable, as the next
    // SetMesh shows.
    ground->SetMesh({}, {});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, hit, 100.0f, kLayer2));
    ground->SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2, 0, 1}); // the dangling pair is dropped
    EXPECT_EQ(ground->indices().size(), 3u);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, hit, 100.0f, kLayer2));
    // The vertices are local: y = 0 in the mesh lies at the object's height of -1.
    EXPECT_NEAR(hit.distance, 1.0f, kTol);
}

TEST_F(PhysicsTest, ScreenPointRayRunsThroughThatPixel) {
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
    const glm::vec2 screen(1920, 1080);
    const Ray centre = Ray::FromScreenPoint(screen * 0.5f, screen, view, projection);
    EXPECT_NEAR(glm::distance(centre.direction, glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
    // The ray starts on the near plane, 0.1 ahead of the camera, not at the eye.
    EXPECT_NEAR(centre.origin.z, 0.1f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(centre, hit, 100.0f, kLayer0));
    EXPECT_EQ(NameOf(hit), "Box");

    // The bottom edge looks down by half the vertical field of view; the left edge looks to -x
    // in camera terms, which is +x in world terms here (the camera faces +z with y up).
    const Ray bottom = Ray::FromScreenPoint({960, 0}, screen, view, projection);
    EXPECT_NEAR(glm::degrees(std::atan2(-bottom.direction.y, bottom.direction.z)), 30.0f, 1e-2f);
    const Ray left = Ray::FromScreenPoint({0, 540}, screen, view, projection);
    // Half the width at unit depth is tan(30°) * 16 / 9, about 1.03, which gives a normalised x
    // near 0.72.
    EXPECT_GT(left.direction.x, 0.5f);
}

} // namespace

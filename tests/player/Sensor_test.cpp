#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "player/Sensor.h"

using namespace engine;

namespace {

constexpr int kSeen = 3, kUnseen = 4;

// A sensor at the origin looking down +z (up +y) at a row of unit boxes on the seen layer:
// "Near" at z = 3, "Mid" at z = 5, "Far" at z = 7 (made far first, so the physics world does not
// hand them over in order), with a box on another layer at z = 2 and a trigger at z = 1.5 in between.
class SensorTest : public EngineTest {
protected:
    SensorTest() {
        Box("Far", {0, 0, 7}, kSeen);
        Box("Mid", {0, 0, 5}, kSeen);
        Box("Near", {0, 0, 3}, kSeen);
        Box("OtherLayer", {0, 0, 2}, kUnseen, glm::vec3(0.4f));
        Box("Trigger", {0, 0, 1.5f}, kSeen, glm::vec3(0.4f))->SetTrigger(true);
        GameObject* o = GameObject::Create("Sensor");
        sensor = o->AddComponent<Sensor>();
        sensor->hitMask = 1 << kSeen;
        sensor->raycastLength = 10.0f;
        sensor->raycastThin = 0.5f;
    }

    static BoxCollider* Box(const std::string& name, const glm::vec3& at, int layer, const glm::vec3& size = glm::vec3(1)) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        return o->AddComponent<BoxCollider>(size);
    }
    static std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->gameObject()->name() : ""; }

    Sensor* sensor;
};

struct ShapeCase {
    const char* name;
    Sensor::Type type;
    bool custom;
    float pointZ; // where the nearest seen box is met
};
[[maybe_unused]] void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class SensorShapes : public SensorTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SensorShapes, FirstHitIsTheNearestSeenColliderPastTriggersAndOtherLayers) {
    const ShapeCase& c = GetParam();
    sensor->raycastType = c.type;
    sensor->customThinDimension = c.custom;
    sensor->thinDimension = {0.3f, 0.3f};
    EXPECT_TRUE(sensor->Scan());
    EXPECT_TRUE(sensor->Hit());
    EXPECT_EQ(NameOf(sensor->info), "Near");
    EXPECT_NEAR(sensor->info.point.z, c.pointZ, 0.02f);
    EXPECT_EQ(sensor->info.transform(), &sensor->info.collider->transform());
}

INSTANTIATE_TEST_SUITE_P(Sensor, SensorShapes,
                         ::testing::Values(ShapeCase{"line", Sensor::Type::LineCast, false, 2.5f},
                                           ShapeCase{"box", Sensor::Type::BoxCast, true, 2.5f},
                                           ShapeCase{"sphere", Sensor::Type::SphereCast, false, 2.5f},
                                           ShapeCase{"full_box", Sensor::Type::FullBoxCast, false, 2.5f},
                                           ShapeCase{"full_box_custom", Sensor::Type::FullBoxCast, true, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SensorTest, FullBoxCastListsEveryHitNearestFirst) {
    sensor->raycastType = Sensor::Type::FullBoxCast;
    ASSERT_TRUE(sensor->Scan());
    ASSERT_EQ(sensor->hits.size(), 3u);
    EXPECT_EQ(NameOf(sensor->hits[0]), "Near");
    EXPECT_EQ(NameOf(sensor->hits[1]), "Mid");
    EXPECT_EQ(NameOf(sensor->hits[2]), "Far");
    EXPECT_TRUE(std::is_sorted(sensor->hits.begin(), sensor->hits.end(),
                               [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }));
    EXPECT_EQ(sensor->info.collider, sensor->hits[0].collider);
    EXPECT_EQ(sensor->info.distance, sensor->hits[0].distance);

    // More of them, made in a scrambled order along a side lane.
    sensor->transform().SetPosition({10, 0, 0});
    for (int z : {6, 2, 9, 4, 8, 3, 7, 5}) Box("Lane" + std::to_string(z), {10, 0, z}, kSeen, glm::vec3(0.5f));
    ASSERT_TRUE(sensor->Scan());
    ASSERT_EQ(sensor->hits.size(), 8u);
    for (size_t i = 0; i < sensor->hits.size(); ++i) EXPECT_EQ(NameOf(sensor->hits[i]), "Lane" + std::to_string(i + 2));
    EXPECT_EQ(NameOf(sensor->info), "Lane2");

    // Looking away: nothing in the box, and the list is replaced by an empty one.
    sensor->transform().SetEulerAngles({0, 180, 0});
    EXPECT_FALSE(sensor->Scan());
    EXPECT_FALSE(sensor->Hit());
    EXPECT_TRUE(sensor->hits.empty());
}

TEST_F(SensorTest, BoxCastNeedsCustomSectionAndTriesTheSquareSectionSecond) {
    sensor->raycastType = Sensor::Type::BoxCast;
    EXPECT_FALSE(sensor->Scan()); // no custom section: never hits, though "Near" is straight ahead
    EXPECT_EQ(NameOf(sensor->info), "");

    // Off to the side, only a box wider than the custom section reaches "Side".
    sensor->transform().SetPosition({20, 0, 0});
    Box("Side", {21.2f, 0, 6}, kSeen);
    Box("Ahead", {20, 0, 9}, kSeen);
    sensor->customThinDimension = true;
    sensor->thinDimension = {0.2f, 0.2f};
    sensor->raycastThin = 3.0f;
    ASSERT_TRUE(sensor->Scan());
    EXPECT_EQ(NameOf(sensor->info), "Ahead"); // the narrow try found something: the wide one never ran
    DestroyImmediate(GameObject::Find("Ahead"));
    ASSERT_TRUE(sensor->Scan());
    EXPECT_EQ(NameOf(sensor->info), "Side");
}

TEST_F(SensorTest, CheckBoxAnswersWithoutTouchingTheHitRecord) {
    ASSERT_TRUE(sensor->Scan()); // a line scan puts "Near" into info
    sensor->raycastType = Sensor::Type::CheckBox;
    sensor->transform().SetPosition({0, 0, 7}); // inside "Far"
    EXPECT_TRUE(sensor->Scan());
    EXPECT_EQ(NameOf(sensor->info), "Near");
    // The box runs L/2 each way from the position: 2 ahead and 2 behind reach nothing from z = 10.5 ...
    sensor->raycastLength = 4.0f;
    sensor->transform().SetPosition({0, 0, 10.5f});
    EXPECT_FALSE(sensor->Scan());
    EXPECT_FALSE(sensor->Hit());
    // ... while 3 behind reach "Far"'s back face at z = 7.5.
    sensor->raycastLength = 6.2f;
    EXPECT_TRUE(sensor->Scan());
}

TEST_F(SensorTest, CurvedCastWalksTheArcSegmentBySegment) {
    sensor->raycastType = Sensor::Type::CurvedCast;
    sensor->transform().SetPosition({0, 0, -20});
    const glm::vec3 centre(0, 0, -20.5f); // radius 0.5 behind the sensor
    const float step = sensor->arcAngle / 5.0f;
    const auto onArc = [&](float angle) { return centre + 0.5f * glm::vec3(0, std::sin(angle), std::cos(angle)); };

    EXPECT_FALSE(sensor->Scan()); // nothing on the arc yet
    // A small box at 300 degrees lies on the circle but beyond the three-quarter arc.
    BoxCollider* beyond = Box("Beyond", onArc(glm::radians(300.0f)), kSeen, glm::vec3(0.1f));
    EXPECT_FALSE(sensor->Scan());
    // One in the second fifth of the arc (at 80 degrees): met on the chord of that fifth.
    Box("Second", onArc(glm::radians(80.0f)), kSeen, glm::vec3(0.1f));
    Box("Fourth", onArc(glm::radians(200.0f)), kSeen, glm::vec3(0.1f));
    ASSERT_TRUE(sensor->Scan());
    EXPECT_EQ(NameOf(sensor->info), "Second");
    const glm::vec3 a = onArc(step), b = onArc(2 * step);
    const glm::vec3 ab = glm::normalize(b - a);
    const glm::vec3 offLine = (sensor->info.point - a) - glm::dot(sensor->info.point - a, ab) * ab;
    EXPECT_NEAR(glm::length(offLine), 0.0f, 1e-3f);
    // Without it, the first hit along the arc is the later one.
    DestroyImmediate(GameObject::Find("Second"));
    ASSERT_TRUE(sensor->Scan());
    EXPECT_EQ(NameOf(sensor->info), "Fourth");
    EXPECT_TRUE(beyond->IsAlive());
}

struct ReachCase {
    const char* name;
    Sensor::Type type;
    float faceZ; // near face of a thin wall ahead of a sensor with reach 10
    bool hits;
};
[[maybe_unused]] void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class SensorReach : public SensorTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(SensorReach, LineAndSweptBoxesReachEquallyFar) {
    const ReachCase& c = GetParam();
    sensor->transform().SetPosition({30, 0, 0});
    Box("Wall", {30, 0, c.faceZ + 0.05f}, kSeen, {4, 4, 0.1f});
    sensor->raycastType = c.type;
    sensor->customThinDimension = true;
    sensor->thinDimension = {0.5f, 0.5f};
    EXPECT_EQ(sensor->Scan(), c.hits);
}

INSTANTIATE_TEST_SUITE_P(Sensor, SensorReach,
                         ::testing::Values(ReachCase{"line_inside", Sensor::Type::LineCast, 9.95f, true},
                                           ReachCase{"line_outside", Sensor::Type::LineCast, 10.05f, false},
                                           ReachCase{"box_inside", Sensor::Type::BoxCast, 9.95f, true},
                                           ReachCase{"box_outside", Sensor::Type::BoxCast, 10.05f, false},
                                           ReachCase{"full_box_inside", Sensor::Type::FullBoxCast, 9.95f, true},
                                           ReachCase{"full_box_outside", Sensor::Type::FullBoxCast, 10.05f, false},
                                           ReachCase{"sphere_inside", Sensor::Type::SphereCast, 9.95f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SensorTest, PercentAndDistanceMeasureFromWhereTheSensorIsNow) {
    EXPECT_FLOAT_EQ(sensor->Percent(), 0.0f);
    try {
        sensor->DistanceFromStart();
        ADD_FAILURE() << "no hit yet: DistanceFromStart must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "there was nothing Hit, cannot measure distance. Please check first, if sensor was hit!");
    }

    ASSERT_TRUE(sensor->Scan());
    EXPECT_NEAR(sensor->DistanceFromStart(), 2.5f, 1e-3f);
    EXPECT_NEAR(sensor->Percent(), 0.75f, 1e-3f);
    sensor->transform().SetPosition({0, 0, -1}); // no new scan
    EXPECT_NEAR(sensor->DistanceFromStart(), 3.5f, 1e-3f);
    EXPECT_NEAR(sensor->Percent(), 0.65f, 1e-3f);
}

TEST_F(SensorTest, UnknownShapeOrZeroSlicesNeverHit) {
    sensor->raycastType = static_cast<Sensor::Type>(9);
    EXPECT_FALSE(sensor->Scan());
    sensor->raycastType = Sensor::Type::FullBoxCast;
    sensor->boxSlices = 0;
    EXPECT_FALSE(sensor->Scan());
    EXPECT_TRUE(sensor->hits.empty());
}

TEST_F(SensorTest, ScanOncePerFrameCastsAtTheFrameFirstCallOnly) {
    driver.Step(1);
    ASSERT_TRUE(sensor->ScanOncePerFrame());
    EXPECT_EQ(NameOf(sensor->info), "Near");
    GameObject* near = sensor->info.collider->gameObject();
    near->SetActive(false);
    EXPECT_TRUE(sensor->ScanOncePerFrame()) << "the same frame keeps its answer";
    EXPECT_EQ(NameOf(sensor->info), "Near");
    EXPECT_TRUE(sensor->Scan()) << "a plain scan always casts";
    EXPECT_EQ(NameOf(sensor->info), "Mid");

    driver.Step(1);
    sensor->transform().SetPosition({0, 0, 20}); // past every box
    EXPECT_FALSE(sensor->ScanOncePerFrame()) << "a new frame casts again";
    sensor->transform().SetPosition({0, 0, 0});
    EXPECT_FALSE(sensor->ScanOncePerFrame()) << "and keeps that answer, a miss too";
    driver.Step(1);
    EXPECT_TRUE(sensor->Scan());
    near->SetActive(true);
    EXPECT_TRUE(sensor->ScanOncePerFrame()) << "the frame's earlier plain scan serves it";
    EXPECT_EQ(NameOf(sensor->info), "Mid");
}

} // namespace

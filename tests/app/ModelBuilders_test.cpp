/*
 * Builds the officer, zombies, guns and map dressings in code and checks the resulting scene
 * objects by measurement. Most shape checks go through Measure, which reduces the meshes under an
 * object to one world-space box, so heights, widths and muzzle positions can be compared as
 * numbers. Other tests look up joints and markers by name, apply poses to the rig, or compare mesh
 * addresses to see what is shared.
 */
#include "app/ModelBuilders.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/animation/PoseLibrary.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using engine::GameObject;

// World-space bounds of every mesh under an object.
struct Bounds {
    // The box starts inside out, so the first vertex sets both corners. With no vertices it stays
    // that way and size() is negative.
    glm::vec3 min{1e9f}, max{-1e9f};
    glm::vec3 size() const { return max - min; }
};

// Transforms each vertex, not the corners of a local box, so turned parts are measured tightly.
// The result is in world space: the root's own position counts.
Bounds Measure(GameObject* root) {
    Bounds b;
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>()) {
        const glm::mat4& m = r->transform().localToWorldMatrix();
        for (const engine::MeshVertex& v : r->mesh->vertices) {
            const glm::vec3 p = glm::vec3(m * glm::vec4(v.position, 1));
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    }
    return b;
}

class ModelBuildersTest : public EngineTest {};

TEST_F(ModelBuildersTest, CharactersStandOnTheGroundAboutAModelHeightTallWithEveryJointNamed) {
    const EnemyType kinds[] = {EnemyType::Zombie1, EnemyType::Zombie2, EnemyType::Zombie3, EnemyType::Zombie4};
    std::vector<GameObject*> bodies;
    GameObject* officer = GameObject::Create("Officer");
    app::BuildOfficerModel(officer->transform());
    bodies.push_back(officer);
    for (EnemyType k : kinds) {
        GameObject* z = GameObject::Create(std::string(EnumName(k)));
        app::BuildZombieModel(k, z->transform());
        bodies.push_back(z);
    }
    for (GameObject* body : bodies) {
        SCOPED_TRACE(body->name());
        const Bounds b = Measure(body);
        EXPECT_NEAR(b.min.y, 0.0f, 0.03f);
        EXPECT_GT(b.max.y, 1.6f);
        EXPECT_LT(b.max.y, 2.1f);
        // Walks the whole joint list, so a joint added to the skeleton is demanded of these bodies
        // without a change here.
        for (std::size_t j = 0; j < engine::Skeleton::kJointCount; ++j)
            EXPECT_NE(body->transform().FindDeep(engine::Skeleton::Name(static_cast<engine::Joint>(j))), nullptr);
        EXPECT_NE(body->transform().FindDeep(engine::CharacterModel::kHandName), nullptr);
    }
}

TEST_F(ModelBuildersTest, ZombieKindsReadApartByTheirShape) {
    auto measure = [&](EnemyType k) {
        GameObject* z = GameObject::Create("Z");
        app::BuildZombieModel(k, z->transform());
        return Measure(z);
    };
    const Bounds biter = measure(EnemyType::Zombie1), lanky = measure(EnemyType::Zombie2);
    const Bounds tank = measure(EnemyType::Zombie3), fat = measure(EnemyType::Zombie4);
    EXPECT_GT(tank.size().x, biter.size().x * 1.3f);   // broad with shoulder plates
    EXPECT_GT(fat.max.z, biter.max.z + 0.15f);           // the belly sticks out in front
    // Hand height stands in for arm length: on a standing body, a longer arm brings the hand
    // nearer the ground.
    auto handHeight = [&](EnemyType k) {
        GameObject* z = GameObject::Create("Z");
        app::BuildZombieModel(k, z->transform());
        return z->transform().FindDeep(engine::CharacterModel::kHandName)->position().y;
    };
    EXPECT_LT(handHeight(EnemyType::Zombie2), handHeight(EnemyType::Zombie1) - 0.08f); // long reaching arms
    EXPECT_GT(lanky.size().y, 1.6f);
    EXPECT_NE(app::ZombieLook(EnemyType::Zombie1).shirt, app::ZombieLook(EnemyType::Zombie2).shirt);
    EXPECT_TRUE(app::ZombieLook(EnemyType::Zombie3).armour);
    EXPECT_FALSE(app::ZombieLook(EnemyType::Zombie1).armour);
}

TEST_F(ModelBuildersTest, EveryGunHasItsOwnShapeAndAMuzzleAtItsFrontEnd) {
    std::set<std::pair<int, int>> shapes; // (triangles, length in mm): no two guns alike
    // Starts at 1, leaving out the weapon type with value 0.
    for (int w = 1; w < int(EnumCount<WeaponType>()); ++w) {
        const auto weapon = static_cast<WeaponType>(w);
        SCOPED_TRACE(std::string(EnumName(weapon)));
        GameObject* holder = GameObject::Create("Holder");
        GameObject* gun = app::BuildGunModel(weapon, holder->transform());
        const Bounds b = Measure(gun);
        engine::Transform* muzzle = gun->transform().Find(engine::GunModel::kMuzzleName);
        ASSERT_NE(muzzle, nullptr);
        EXPECT_NEAR(muzzle->position().z, b.max.z, 0.03f);
        const int triangles = gun->GetComponent<engine::MeshRenderer>()->mesh->triangleCount();
        // insert reports false in second when the pair is already there. Length is cut to whole
        // millimetres, so 0.8734 counts as 873, and two guns may share a length or a triangle
        // count but not both.
        EXPECT_TRUE(shapes.insert({triangles, int(b.size().z * 1000)}).second);
    }
}

TEST_F(ModelBuildersTest, GunGoesInTheHandAndPointsWhereTheAimingArmPoints) {
    GameObject* officer = GameObject::Create("Officer");
    app::BuildOfficerModel(officer->transform());
    // The officer's root is passed in, yet the gun must end up under the hand, as the next check
    // shows.
    GameObject* gun = app::BuildGunModel(WeaponType::Ak47, officer->transform());
    EXPECT_EQ(gun->transform().parent()->gameObject()->name(), engine::CharacterModel::kHandName);

    engine::PoseLibrary poses;
    engine::Pose aim;
    // Find gives back a function that fills the pose. It must be applied before any position is
    // read, because the gun moves with the arm.
    poses.Find("aim")(0.5f, aim);
    officer->GetComponent<engine::CharacterRig>()->ApplyPose(aim);
    const glm::vec3 muzzle = gun->transform().Find(engine::GunModel::kMuzzleName)->position();
    const glm::vec3 shoulder = officer->transform().FindDeep("RightUpperArm")->position();
    EXPECT_GT(muzzle.z - shoulder.z, 0.5f); // well in front of the body
    // The z part of a unit vector is the cosine of its angle to the z axis, so 0.75 allows the gun
    // to point about 41 degrees off straight ahead.
    EXPECT_NEAR(glm::normalize(gun->transform().forward()).z, 1.0f, 0.25f);
}

TEST_F(ModelBuildersTest, RigTakesTheAnimatorPoseOnTopOfTheRestPose) {
    GameObject* z = GameObject::Create("Z");
    app::BuildZombieModel(EnemyType::Zombie1, z->transform());
    auto* rig = z->GetComponent<engine::CharacterRig>();
    rig->Capture();
    // The rest values of spine and hips are copied before ApplyPose, which changes the joints they
    // are read from.
    const glm::quat spineRest = rig->joint(engine::Joint::Spine)->localRotation();
    engine::Pose pose;
    pose[engine::Joint::Spine] = engine::Skeleton::Swing(30);
    pose[engine::Joint::Head] = engine::Skeleton::Twist(20);
    pose.rootOffset = {0, -0.5f, 0};
    const glm::vec3 hipsRest = rig->joint(engine::Joint::Hips)->localPosition();
    rig->ApplyPose(pose);
    // Quaternion products depend on order: with the rest rotation on the left, the swing happens
    // in the spine's rested frame.
    const glm::quat expected = spineRest * engine::Skeleton::Swing(30);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: it is 1 when the two agree. The head is held against the twist alone, which works
    // because its rest rotation is none.
    EXPECT_NEAR(std::abs(glm::dot(rig->joint(engine::Joint::Spine)->localRotation(), expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(rig->joint(engine::Joint::Head)->localRotation(), engine::Skeleton::Twist(20))), 1.0f, 1e-5f);
    EXPECT_NEAR(rig->joint(engine::Joint::Hips)->localPosition().y, hipsRest.y - 0.5f, 1e-5f);
}

} // namespace

namespace {

// Dresses a new map object on each call and returns mesh addresses in component order. Comparing
// two results therefore tests whether meshes are shared, not whether they look alike.
std::vector<const engine::Mesh*> DressingMeshes(MapType map) {
    GameObject* root = GameObject::Create("Map");
    app::DressMap(map, root->transform());
    std::vector<const engine::Mesh*> meshes;
    for (const engine::MeshRenderer* part : root->GetComponentsInChildren<engine::MeshRenderer>())
        meshes.push_back(part->mesh.get());
    return meshes;
}

// A map's pool holds copies of one dressing: they share its meshes, and each kind has its own.
TEST_F(ModelBuildersTest, CopiesOfAMapShareTheirDressingsMeshesAndEachKindHasItsOwn) {
    for (const MapType map : {MapType::Map1, MapType::Map2, MapType::Map3}) {
        const auto first = DressingMeshes(map);
        ASSERT_FALSE(first.empty()) << EnumName(map);
        EXPECT_EQ(DressingMeshes(map), first) << EnumName(map);
    }
    const auto street = DressingMeshes(MapType::Map1);
    const auto yard = DressingMeshes(MapType::Map2);
    // find_first_of returns the end of the first range when no element of the second occurs in it,
    // so equality here means that the two maps have no mesh in common.
    EXPECT_EQ(std::find_first_of(street.begin(), street.end(), yard.begin(), yard.end()), street.end());
}

} // namespace

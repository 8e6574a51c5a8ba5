/*
 * Checks the camera's shake on a shot, its switch between the testing room and the battle view,
 * and its draw of spawn points. SpawnTurn puts a test in the battle view, while BuildScene alone
 * leaves it in the testing room, and that decides which virtual camera a shake moves. The shake
 * tests note the resting value first, then step frames and compare against it.
 */
#include "battle/CameraController.h"

#include <map>

#include <gtest/gtest.h>

#include "battle/MapController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/random/Random.h"
#include "support/BattleWorld.h"

namespace {

class CameraControllerTest : public BattleWorld {
protected:
    engine::VirtualCamera* Battle() const { return camera->virtualCameraBattle; }
    // One shot's shake with the officer holding `gun`; returns the follow offsets seen while it lasted.
    std::vector<Vec3> Shot(WeaponType gun) {
        // Set before the shake, because its sideways part depends on the gun in hand.
        Officer()->equipped = gun;
        camera->ShakeCamera();
        // Entry 0 is read before any frame runs, and entries 1 to 6 follow one frame each. Six
        // frames are 0.1 s, twice the shake's 0.05 s, so the last entry shows the view after the
        // shake.
        std::vector<Vec3> seen{Battle()->followOffset()};
        for (int i = 0; i < 6; ++i) {
            RunFrames(1);
            seen.push_back(Battle()->followOffset());
        }
        return seen;
    }
};

TEST_F(CameraControllerTest, ABattleShotShakesTheFollowOffsetAndPutsItBackExactly) {
    SpawnTurn(EnemyType::Zombie1, 1);
    const Vec3 rest = Battle()->followOffset();
    EXPECT_EQ(camera->shakeDepth, rest.z) << "the game's battle view does not jump along its axis";
    // While shakeDepth equals the resting z, the z checks below could not tell a shake from rest.
    camera->shakeDepth = CameraController::kShakeDepth;
    struct Case {
        WeaponType gun;
        bool movesSideways;
    };
    // The M1911 case relies on this row: its z still goes to shakeDepth, but x and y must stay at
    // rest.
    manager->weaponData.rawWeapons[0].CameraShake = 0.0f; // a gun that does not shake
    for (const Case& c : {Case{WeaponType::Magnum357, true}, Case{WeaponType::M1911, false}}) {
        const std::vector<Vec3> seen = Shot(c.gun);
        // 0.05 s: the frame of the shot and the two after it at 60 frames a second.
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(seen[i].z, camera->shakeDepth) << EnumName(c.gun) << i;
        const bool moved = seen[0].x != rest.x || seen[0].y != rest.y || seen[1].x != rest.x;
        EXPECT_EQ(moved, c.movesSideways) << EnumName(c.gun);
        // Compared exactly, not within a tolerance, since a small remainder left by each shot
        // would add up over a battle.
        EXPECT_EQ(seen.back(), rest) << EnumName(c.gun) << " restored";
    }
}

TEST_F(CameraControllerTest, AShotInTheTestingRoomShakesItsCameraBriefly) {
    BuildScene();
    ASSERT_EQ(SceneViewManager::Instance()->sceneView, SceneViewType::RoomTesting);
    engine::Transform& room = camera->virtualCameraTestingRoom->transform();
    const Vec3 rest = room.position();
    Officer()->equipped = WeaponType::Magnum357;
    const Vec3 battleOffset = Battle()->followOffset();
    camera->ShakeCamera();
    RunFrames(1);
    EXPECT_NE(room.position(), rest);
    // Seven frames in all, about 0.12 s. The room camera's position is then compared within 1e-4,
    // unlike the battle offset, which has to match exactly.
    RunFrames(6);
    EXPECT_LT(glm::distance(room.position(), rest), 1e-4f);
    EXPECT_EQ(Battle()->followOffset(), battleOffset) << "the battle view is left alone";
}

TEST_F(CameraControllerTest, BattleSetUpSwitchesToTheBattleViewConfinedToTheMap) {
    SpawnTurn(EnemyType::Zombie1, 1);
    EXPECT_GT(Battle()->priority(), camera->virtualCameraTestingRoom->priority());
    EXPECT_TRUE(Battle()->gameObject()->activeSelf());
    EXPECT_FALSE(camera->virtualCameraTestingRoom->gameObject()->activeSelf());
    EXPECT_EQ(Battle()->follow(), &Officer()->transform());
    EXPECT_EQ(camera->xOffset, Officer()->transform().position().x);
    ASSERT_TRUE(Battle()->confiner().has_value());
    const Vec3 officer = Officer()->transform().position();
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(officer, Battle()->confiner()->min())));
    EXPECT_TRUE(glm::all(glm::lessThanEqual(officer, Battle()->confiner()->max())));
    camera->SetActiveTestingRoomCamera();
    EXPECT_GT(camera->virtualCameraTestingRoom->priority(), Battle()->priority());
}

TEST_F(CameraControllerTest, EverySpawnPointIsEquallyLikely) {
    SpawnTurn(EnemyType::Zombie1, 1);
    // A fixed seed repeats the same draws on each run, so the tolerance below cannot fail by
    // chance now and then.
    engine::Random::InitState(11);
    std::map<float, int> counts; // by x and z of the point
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        const Vec3 p = camera->GetPostionSpawnEnemy();
        // Folds x and z into one key: x = 2 and z = 30 give 2030. Two points sharing a key would
        // make the size check below fail.
        counts[p.x * 1000 + p.z]++;
    }
    ASSERT_EQ(counts.size(), camera->positionSpawnEnemys.size());
    const double each = static_cast<double>(draws) / static_cast<double>(counts.size());
    // With 6 points, for example, each is expected 1000 times and may come up 850 to 1150 times.
    for (const auto& [point, n] : counts) EXPECT_NEAR(n, each, each * 0.15) << point;
}

} // namespace

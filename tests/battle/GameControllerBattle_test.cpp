// Whole battles of the shipped first level, headless, with the game's maps, zombies, animation
// controllers and navigation.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "battle/GameController.h"
#include "battle/MapController.h"
#include "enemies/AIBehaviour.h"
#include "enemies/PathFinder.h"
#include "support/BattleWorld.h"

namespace {

class GameControllerBattleTest : public BattleWorld {
protected:
    void StartFirstLevel(bool killOnSight) {
        BuildScene();
        manager->PlayerProfile()->GameLevel = 0;
        StartBattle();
        Officer()->killOnSight = killOnSight;
    }
    float DistanceToOfficer(EnemyBase* zombie) const {
        return glm::distance(zombie->transform().position(), Officer()->transform().position());
    }
};

TEST_F(GameControllerBattleTest, ZombiesOfTheFirstLevelEnterOnScheduleWalkUpAndBite) {
    StartFirstLevel(false);
    const LevelInfo& level = controller->levelInfo;
    ASSERT_EQ(level.MaxEnemyInScreen, 2);
    ASSERT_EQ(level.GetTotalEnemyInLevel(), 3);
    EXPECT_EQ(Officer()->transform().position(), controller->mapController()->GetPosition());

    // Two at 3 s and 4 s; the third waits for a death that this officer never causes.
    RunUntil([&] { return Officer()->damageTaken.size() >= 4; }, 60 * 40);
    ASSERT_EQ(spawnLog.size(), 2u);
    EXPECT_EQ(SpawnFrame(0), 180);
    EXPECT_EQ(SpawnFrame(1), 240);

    // They walked about 30 units to him at the table's speed before the first blow landed, and
    // every blow is the table's Damage.
    ASSERT_GE(Officer()->damageTaken.size(), 4u);
    const float walk = (30.0f - Zombie(0)->distaceAttack) / Zombie(0)->Finder->maxSpeed();
    EXPECT_GT(Officer()->damageFrames[0] - setUpFrame, 180 + static_cast<int>(walk * 60));
    for (int blow : Officer()->damageTaken) EXPECT_EQ(blow, content.enemyData.rawEnemys[0].Damage);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_LT(DistanceToOfficer(Zombie(i)), Zombie(i)->distaceAttack) << "zombie " << i;
        EXPECT_EQ(Zombie(i)->AiBehaviour()->GetCurrentState(), AiState::Attack);
    }
    EXPECT_EQ(controller->totalEenemyDieInLevel, 0);
}

TEST_F(GameControllerBattleTest, AnOfficerWhoKillsEveryZombieOnSightWinsOnceWithTheRightCounts) {
    StartFirstLevel(true);
    RunUntil([&] { return controller->IsBattleWon(); }, 60 * 20);
    ASSERT_TRUE(controller->IsBattleWon());
    EXPECT_EQ(spawnLog.size(), 3u);
    EXPECT_EQ(controller->totalEenemyDieInLevel, 3);
    EXPECT_EQ(controller->totalEnemyDieInWave, 3);
    EXPECT_EQ(Officer()->joystickReleases, 1);
    EXPECT_TRUE(Officer()->damageTaken.empty());
    // Each zombie dies in the officer's Update of the frame after it entered, and its refill
    // enters in that same call; the win then ends the first batch before its second spawn.
    EXPECT_EQ(SpawnFrame(0), 180);
    EXPECT_EQ(SpawnFrame(1), 181);
    EXPECT_EQ(SpawnFrame(2), 182);
    RunFrames(60 * 10);
    EXPECT_EQ(Officer()->joystickReleases, 1);
    EXPECT_EQ(spawnLog.size(), 3u);
}

TEST_F(GameControllerBattleTest, AZombieInReachBitesOncePerClipAndASecondFacingTheOfficerAnew) {
    BuildScene();
    SpawnTurn(EnemyType::Zombie1, 1);
    RunUntil([&] { return Officer()->damageFrames.size() >= 4; }, 60 * 30);
    const auto& at = Officer()->damageFrames;
    ASSERT_GE(at.size(), 4u);
    // The zombie controller's attack clip ends its attack at 1.25 s; then "Idle" and 1 s, and the
    // next attack: a blow every 2.25 s (135 frames, give or take the frame a trigger is taken in).
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 134);
        EXPECT_LE(at[i] - at[i - 1], 137);
    }
    const Vec3 toOfficer = Officer()->transform().position() - Zombie(0)->transform().position();
    EXPECT_GT(glm::dot(glm::normalize(Vec3(toOfficer.x, 0, toOfficer.z)), Zombie(0)->transform().forward()), 0.99f);
    // He steps out of reach: no more blows, and the zombie follows him.
    Officer()->transform().SetPosition(Officer()->transform().position() + Vec3(0, 0, -15));
    const size_t blows = at.size();
    RunFrames(60);
    EXPECT_LE(at.size(), blows + 1);
    EXPECT_EQ(Zombie(0)->AiBehaviour()->GetCurrentState(), AiState::Run);
}

TEST_F(GameControllerBattleTest, TheFrontBoxIsCrowdedFromEnemyForwardNumberZombies) {
    StartFirstLevel(false);
    const int n = controller->enemyForwardNumber;
    ASSERT_EQ(n, content.gameConfig.enemyForwardNum);
    const Vec3 ahead = controller->mapController()->GetPosition() + Vec3(0, 0, 6);
    std::vector<EnemyBase*> crowd;
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(controller->CheckEnemyFowardCanAttack()) << i << " zombies in the box";
        EXPECT_EQ(controller->CheckCanMoveForward(), i == 0);
        crowd.push_back(SpawnAt(EnemyType::Zombie1, ahead + Vec3(-4.0f + 4.0f * i, 0, 0)));
        crowd.back()->AiBehaviour()->Stop();
    }
    EXPECT_FALSE(controller->CheckEnemyFowardCanAttack());

    // A newcomer far off finds the front crowded: it heads for a side lane 2 to 4 units farther.
    EnemyBase* late = SpawnAt(EnemyType::Zombie1, ahead + Vec3(0, 0, 20));
    RunFrames(1);
    EXPECT_TRUE(late->IsMovingRandomTarget);
    const Vec3 goal = late->Finder->destination();
    EXPECT_GE(goal.x, 2.0f);
    EXPECT_LE(goal.x, 11.0f);
    EXPECT_GT(goal.z, ahead.z + 20 + 1.5f);

    // Shielding and running again, still crowded: it picks a lane anew rather than the origin.
    late->AiBehaviour()->ChangeState(AiState::Defense);
    late->AiBehaviour()->ChangeState(AiState::Run);
    RunFrames(10); // the next run check (every 0.12 s)
    EXPECT_TRUE(late->IsMovingRandomTarget);
    EXPECT_GE(late->Finder->destination().x, 2.0f);
    EXPECT_GT(late->Finder->destination().z, ahead.z + 10);
}

} // namespace

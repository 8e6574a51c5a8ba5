#include "battle/GameController.h"

#include <gtest/gtest.h>

#include "app/BattleTemplates.h"
#include "core/EventManager.h"
#include "core/events/EnemyDieEvent.h"
#include "enemies/EnemyBase.h"
#include "support/BattleWorld.h"

namespace {

EnemyInfo Turn(EnemyType type, int count, std::vector<int> runners = {}) { return {type, count, std::move(runners)}; }

LevelInfo Level(int maxInScreen, std::vector<std::vector<EnemyInfo>> waves) {
    LevelInfo level;
    level.MapId = 1;
    level.MaxEnemyInScreen = maxInScreen;
    for (auto& turns : waves) level.WaveInfos.push_back(WaveInfo{std::move(turns)});
    return level;
}

class GameControllerTest : public BattleWorld {
protected:
    void Play(LevelInfo level) {
        content.levelData.levels = {std::move(level)};
        BuildScene();
        StartBattle();
    }
    // Kills zombie i now and records what the death brought in at once.
    void KillNow(size_t i) {
        Kill(i);
        RecordSpawns();
    }
    std::int64_t Now() const { return engine::Time::frameCount() - setUpFrame; }
    size_t Spawned() const { return controller->Zombies.size(); }
};

// MaxEnemyInScreen 3; wave 0: 5 x Zombie1 then 2 x Zombie4; wave 1: 1 x Zombie3 (8 in all).
TEST_F(GameControllerTest, TheLevelRunsItsWavesAndTurnsOnScheduleToTheWin) {
    Play(Level(3, {{Turn(EnemyType::Zombie1, 5), Turn(EnemyType::Zombie4, 2)}, {Turn(EnemyType::Zombie3, 1)}}));
    EXPECT_EQ(controller->totalEnemy, 8);

    // 3 s after set-up, three Zombie1 one second apart.
    RunUntil([&] { return Now() >= 400; }, 1000);
    ASSERT_EQ(Spawned(), 3u);
    EXPECT_EQ(SpawnFrame(0), 180);
    EXPECT_EQ(SpawnFrame(1), 240);
    EXPECT_EQ(SpawnFrame(2), 300);

    // The first two deaths each bring one more Zombie1 at once; the third brings none.
    KillNow(0);
    EXPECT_EQ(Spawned(), 4u);
    EXPECT_EQ(spawnFrames[3], spawnFrames.back());
    KillNow(1);
    EXPECT_EQ(Spawned(), 5u);
    KillNow(2);
    EXPECT_EQ(Spawned(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Zombie(i)->enemyType, EnemyType::Zombie1);

    // The fifth Zombie1 death (wave count 5 of 7) starts the turn pause; 2 s later two Zombie4.
    KillNow(3);
    const std::int64_t fifthDeath = Now();
    KillNow(4);
    EXPECT_EQ(controller->totalEnemyDieInWave, 5);
    RunUntil([&] { return Spawned() == 7; }, 400);
    EXPECT_EQ(SpawnFrame(5) - fifthDeath, 120);
    EXPECT_EQ(SpawnFrame(6) - SpawnFrame(5), 60);
    EXPECT_EQ(Zombie(5)->enemyType, EnemyType::Zombie4);

    // The second Zombie4 death (7 of 7) starts the wave pause; 2 s later the Zombie3.
    KillNow(5);
    RunFrames(10);
    KillNow(6);
    const std::int64_t waveEnd = Now();
    EXPECT_EQ(controller->waveIndex, 1);
    RunUntil([&] { return Spawned() == 8; }, 400);
    // The schedule polls the flag the pause sets, so it sees it one frame after the 2 s.
    EXPECT_EQ(SpawnFrame(7) - waveEnd, 121);
    EXPECT_EQ(Zombie(7)->enemyType, EnemyType::Zombie3);

    // Death 8 of 8: the win, once.
    EXPECT_EQ(Officer()->joystickReleases, 0);
    KillNow(7);
    EXPECT_TRUE(controller->IsBattleWon());
    EXPECT_EQ(Officer()->joystickReleases, 1);
    EXPECT_FALSE(controller->crtSpawnEnemy.IsRunning());
    RunFrames(600);
    EXPECT_EQ(Spawned(), 8u);
    EXPECT_EQ(controller->totalEenemyDieInLevel, 8);
}

TEST_F(GameControllerTest, DeathsDuringTheFirstBatchRefillAtOnceWhileTheBatchKeepsItsSize) {
    Play(Level(3, {{Turn(EnemyType::Zombie1, 5)}}));
    RunUntil([&] { return Spawned() == 1; }, 400);
    KillNow(0); // death 1: refill at once
    EXPECT_EQ(Spawned(), 2u);
    EXPECT_EQ(spawnFrames[1], spawnFrames[0]);
    RunUntil([&] { return Spawned() == 3; }, 100); // the batch's second zombie
    KillNow(2);                                     // death 2: refill
    EXPECT_EQ(Spawned(), 4u);
    RunUntil([&] { return Spawned() == 5; }, 100); // the batch's third zombie: five spawned
    KillNow(1);                                     // death 3: all five have come, no refill
    RunFrames(200);
    EXPECT_EQ(Spawned(), 5u);
    EXPECT_EQ(controller->enemySpawnCountInTurn, 5);
}

TEST_F(GameControllerTest, ARefillDuringTheBatchCanSpawnMoreThanTheTurnAndTheWinComesOnce) {
    Play(Level(3, {{Turn(EnemyType::Zombie1, 4)}}));
    RunUntil([&] { return Spawned() == 1; }, 400);
    KillNow(0); // each death refills at once while fewer than four have come
    KillNow(1);
    KillNow(2);
    EXPECT_EQ(Spawned(), 4u);
    // The batch still spawns its second and third zombie: six for a turn of four.
    RunFrames(150);
    EXPECT_EQ(Spawned(), 6u);
    KillNow(3); // death 4 of 4
    EXPECT_TRUE(controller->IsBattleWon());
    EXPECT_EQ(Officer()->joystickReleases, 1);
    KillNow(4); // the surplus dies after the win: counted, no second win
    KillNow(5);
    EXPECT_EQ(controller->totalEenemyDieInLevel, 6);
    EXPECT_EQ(Officer()->joystickReleases, 1);
}

TEST_F(GameControllerTest, ADeathInTheTestingRoomChangesNoCounter) {
    Play(Level(3, {{Turn(EnemyType::Zombie1, 2)}}));
    RunUntil([&] { return Spawned() == 1; }, 400);
    KillNow(0);
    ASSERT_EQ(controller->totalEenemyDieInLevel, 1);
    // Back in the testing room, a zombie walking past is shot dead there.
    SceneViewManager::Instance()->sceneView = SceneViewType::RoomTesting;
    EnemyBase* passer = pool.InstantiateEnemy(EnemyType::Zombie1, Vec3(-60, 0, 20));
    passer->SetInfo(manager->GetEnemyData(EnemyType::Zombie1), EnemyType::Zombie1);
    passer->TakeDamage(passer->Hp);
    EXPECT_TRUE(passer->CheckEnemyDie());
    EXPECT_EQ(controller->totalEenemyDieInLevel, 1);
    EXPECT_EQ(controller->totalEnemyDieInTurn, 1);
    EXPECT_EQ(controller->totalEnemyDieInWave, 1);
    EXPECT_EQ(Spawned(), 1u) << "no refill either";
}

TEST_F(GameControllerTest, ABattleSetUpBeforeTheTutorialEndsWaitsForItAndRunsOneSchedule) {
    content.levelData.levels = {Level(2, {{Turn(EnemyType::Zombie1, 3)}})};
    BuildScene();
    manager->PlayerProfile()->tutorialProfile.IsComplete = false;
    StartBattle();
    RunFrames(400);
    EXPECT_EQ(Spawned(), 0u) << "no zombie before the tutorial is complete";
    const std::int64_t completed = Now();
    manager->PlayerProfile()->tutorialProfile.SetComplete();
    RunFrames(100);
    manager->PlayerProfile()->tutorialProfile.SetComplete(); // marked complete once more
    RunFrames(300);
    ASSERT_EQ(Spawned(), 2u);
    EXPECT_EQ(SpawnFrame(0) - completed, 180);
    EXPECT_EQ(SpawnFrame(1) - completed, 240);
}

TEST_F(GameControllerTest, SpawnsNamedInTheRunListStartRunningAndRefillsAreNumberedOn) {
    Play(Level(3, {{Turn(EnemyType::Zombie1, 6, {2, 5})}}));
    RunUntil([&] { return Spawned() == 3; }, 400);
    RunFrames(70);
    for (size_t i = 0; i < 3; ++i) KillNow(i); // refills 4, 5, 6
    ASSERT_EQ(Spawned(), 6u);
    const char* expected[] = {"Walk", "Run", "Walk", "Walk", "Run", "Walk"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Zombie(i)->RunOrWalkAnimStart, expected[i]) << "spawn " << i + 1;
}

TEST_F(GameControllerTest, ANewBattleIsNotTouchedByTheRoutinesOfTheOldOne) {
    Play(Level(2, {{Turn(EnemyType::Zombie1, 2), Turn(EnemyType::Zombie1, 2)}, {Turn(EnemyType::Zombie1, 1)}}));
    RunUntil([&] { return Spawned() == 2; }, 400);
    KillNow(0);
    KillNow(1); // the turn pause is now pending
    controller->SetInfoBattle(); // retry before it ends
    setUpFrame = engine::Time::frameCount();
    spawnFrames.clear();
    RecordSpawns();
    RunFrames(170);
    // The old pause would have advanced the turn and spawned the second turn by now.
    EXPECT_EQ(controller->turnIndex, 0);
    EXPECT_EQ(Spawned(), 0u);
    RunUntil([&] { return Spawned() == 1; }, 30);
    EXPECT_EQ(SpawnFrame(0), 180);
    EXPECT_EQ(controller->enemySpawnCountInTurn, 1);
}

TEST_F(GameControllerTest, TearDownReturnsTheLivingZombiesOnceAndResetsTheCounters) {
    Play(Level(3, {{Turn(EnemyType::Zombie1, 3)}}));
    RunUntil([&] { return Spawned() == 3; }, 400);
    KillNow(0);
    RunFrames(200); // its body went back to the pool
    controller->ResetData();
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Zombie(i)->gameObject()->activeSelf());
    EXPECT_EQ(controller->totalEenemyDieInLevel, 0);
    EXPECT_EQ(controller->playerController(), nullptr);
    RunFrames(400);
    EXPECT_EQ(Spawned(), 3u); // nothing of the torn-down battle spawns any more
}

TEST_F(GameControllerTest, TheNearestZombieIsTheEarliestAmongEqualsAndAtMost28UnitsAway) {
    Play(Level(4, {{Turn(EnemyType::Zombie1, 4)}}));
    RunUntil([&] { return Spawned() == 4; }, 500);
    const Vec3 officer = Officer()->transform().position();
    Zombie(0)->transform().SetPosition(officer + Vec3(0, 0, 28.5f));
    Zombie(1)->transform().SetPosition(officer + Vec3(0, 0, 28.0f));
    Zombie(2)->transform().SetPosition(officer + Vec3(0, 0, 28.0f));
    Zombie(3)->transform().SetPosition(officer + Vec3(0, 0, 40.0f));
    EXPECT_EQ(controller->GetZombieNear(), Zombie(1));
    Kill(1);
    EXPECT_EQ(controller->GetZombieNear(), Zombie(2));
    Zombie(2)->transform().SetPosition(officer + Vec3(0, 0, 29.0f));
    EXPECT_EQ(controller->GetZombieNear(), nullptr);
}

} // namespace

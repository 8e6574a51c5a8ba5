#include "battle/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/BattleTemplates.h"
#include "app/SoundTemplates.h"
#include "core/EventManager.h"
#include "core/events/EnemyDieEvent.h"
#include "enemies/EnemyBase.h"
#include "engine/audio/AudioClip.h"
#include "framework/pool/FastPoolManager.h"
#include "sound/SoundController.h"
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
    size_t Spawned() const { return spawnLog.size(); }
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

TEST_F(GameControllerTest, DeathsDuringTheFirstBatchRefillAtOnceAndTheBatchStopsWhenTheTurnHasCome) {
    Play(Level(3, {{Turn(EnemyType::Zombie1, 5)}}));
    RunUntil([&] { return Spawned() == 1; }, 400);
    KillNow(0); // death 1: refill at once
    EXPECT_EQ(Spawned(), 2u);
    EXPECT_EQ(spawnFrames[1], spawnFrames[0]);
    RunUntil([&] { return Spawned() == 3; }, 100); // the batch's second zombie
    KillNow(1);                                     // deaths 2 and 3: two refills, five have come
    KillNow(2);
    EXPECT_EQ(Spawned(), 5u);
    // The batch would spawn its third zombie now; the turn is complete, so it spawns none.
    RunFrames(200);
    EXPECT_EQ(Spawned(), 5u);
    EXPECT_EQ(controller->enemySpawnCountInTurn, 5);
    KillNow(3);
    KillNow(4);
    EXPECT_TRUE(controller->IsBattleWon()) << "the fifth death is the level's last";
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
    StartBattle(); // retry before it ends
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

TEST_F(GameControllerTest, ADeathDuringATurnsPauseEndsNoTurnAgain) {
    Play(Level(2, {{Turn(EnemyType::Zombie1, 2), Turn(EnemyType::Zombie2, 2), Turn(EnemyType::Zombie1, 1)}}));
    RunUntil([&] { return Spawned() == 2; }, 400);
    EnemyBase* stray = SpawnAt(EnemyType::Zombie1, Officer()->transform().position() + Vec3(0, 0, 20));
    KillNow(0);
    KillNow(1); // the turn's pause begins
    stray->TakeDamage(stray->Hp); // a death no turn waits for, inside the pause
    RunUntil([&] { return controller->turnIndex == 1; }, 200);
    RunFrames(200);
    EXPECT_EQ(controller->turnIndex, 1) << "the second turn runs, not the third";
    EXPECT_EQ(EnumName(Zombie(Spawned() - 1)->enemyType), "Zombie2");
}

TEST_F(GameControllerTest, OnceTheWinIsDeclaredNoBiteAndNoBlastHurtsTheOfficer) {
    Play(Level(1, {{Turn(EnemyType::Zombie1, 1)}}));
    RunUntil([&] { return Spawned() == 1; }, 400);
    // Two zombies beyond the level's count stand at the officer: one that bites, one that explodes.
    const Vec3 officer = Officer()->transform().position();
    SpawnAt(EnemyType::Zombie1, officer + Vec3(2, 0, 4));
    RunUntil([&] { return !Officer()->damageTaken.empty(); }, 600);
    ASSERT_FALSE(Officer()->damageTaken.empty()) << "the biter reaches him while the battle runs";
    EnemyBase* fat = SpawnAt(EnemyType::Zombie4, officer + Vec3(-2, 0, 3));
    Kill(0); // the level's only zombie: the win
    ASSERT_TRUE(controller->IsBattleWon());
    const size_t blows = Officer()->damageTaken.size();
    RunFrames(600);
    EXPECT_TRUE(fat->CheckEnemyDie()) << "its fuse burnt down";
    EXPECT_EQ(Officer()->damageTaken.size(), blows) << "no damage after the win";
}

TEST_F(GameControllerTest, AnOfficerWhoDiedFirstWinsNothingWhenTheLastZombieFalls) {
    Play(Level(2, {{Turn(EnemyType::Zombie1, 2)}}));
    RunUntil([&] { return Spawned() == 2; }, 400);
    Officer()->TakeDamage(Officer()->Hp);
    ASSERT_TRUE(Officer()->CheckPlayerIsDie());
    KillNow(0);
    KillNow(1); // the level's last death, after his
    EXPECT_EQ(controller->totalEenemyDieInLevel, 2);
    EXPECT_FALSE(controller->IsBattleWon());
    EXPECT_EQ(Officer()->joystickReleases, 0) << "no win was declared";
}

TEST_F(GameControllerTest, APooledZombieIsListedOnceAcrossItsLivesAndCountedOnceAlive) {
    Play(Level(1, {{Turn(EnemyType::Zombie1, 8)}}));
    RunUntil([&] { return Spawned() == 1; }, 400);
    // One at a time, each dead body back in its pool before the next death, until the pool has
    // handed a body out for a second life.
    auto listedBefore = [&](size_t last) {
        for (size_t i = 0; i < last; ++i)
            if (Zombie(i) == Zombie(last)) return true;
        return false;
    };
    std::map<EnemyBase*, const AIBehaviour*> behaviours;
    while (!listedBefore(Spawned() - 1) && Spawned() < 8) {
        EXPECT_EQ(controller->CountZombiesAlive(), 1);
        behaviours[Zombie(Spawned() - 1)] = Zombie(Spawned() - 1)->AiBehaviour();
        KillNow(Spawned() - 1); // the refill enters at once
        RunFrames(60 * 4);      // the body lies 3 s, then goes back
    }
    ASSERT_TRUE(listedBefore(Spawned() - 1)) << "the pool never reused a body";
    EnemyBase* reused = Zombie(Spawned() - 1);
    const auto entries = std::count_if(controller->Zombies.begin(), controller->Zombies.end(),
                                       [&](const auto& entry) { return entry.get() == reused; });
    EXPECT_EQ(entries, 1) << "a reused body is listed again";
    EXPECT_LT(controller->Zombies.size(), Spawned());
    EXPECT_EQ(reused->AiBehaviour(), behaviours[reused]) << "the body's behaviour is made new, not built again";
    EXPECT_EQ(controller->CountZombiesAlive(), 1);
    KillNow(Spawned() - 1);
    EXPECT_EQ(controller->CountZombiesAlive(), 1) << "its refill";
}

// MaxEnemyInScreen 4: 12 x Zombie1 (4 alive at once), then 2 x Zombie4; no Zombie3.
TEST_F(GameControllerTest, TheScheduleDelayFillsEachKindsPoolWithTheBodiesTheLevelCanHaveOut) {
    using Corvane::Core::Runtime::Pool::FastPool;
    using Corvane::Core::Runtime::Pool::FastPoolManager;
    auto hasPool = [&](EnemyType type) {
        return FastPoolManager::Instance()->Pools().count(FastPool::TemplateID(pool.zombies[EnumValue(type)])) == 1;
    };
    Play(Level(4, {{Turn(EnemyType::Zombie1, 12)}, {Turn(EnemyType::Zombie4, 2)}}));
    EXPECT_FALSE(hasPool(EnemyType::Zombie1)) << "the set-up frame builds no body";
    RunFrames(static_cast<int>(GameController::kScheduleDelay * 60) - 2);
    ASSERT_EQ(Spawned(), 0u);
    // 4 alive and 2 lying dead; the kind's warm-up of 5 already covers both Zombie4.
    EXPECT_EQ(pool.CachedEnemies(EnemyType::Zombie1), 6);
    EXPECT_EQ(pool.CachedEnemies(EnemyType::Zombie4), ObjectPool::kEnemyWarmUp);
    EXPECT_FALSE(hasPool(EnemyType::Zombie3)) << "a kind the level does not hold";

    // The next battle finds its bodies back in the pools and builds none.
    StartBattle();
    RunFrames(static_cast<int>(GameController::kScheduleDelay * 60) - 2);
    EXPECT_EQ(pool.CachedEnemies(EnemyType::Zombie1), 6);
}

TEST_F(GameControllerTest, TheMainMusicRepeatsWhileTheControllerLivesAndNoChainOutlivesIt) {
    app::RegisterSoundTemplates();
    auto* sound = engine::Templates::Instantiate("SoundController")->GetComponent<SoundController>();
    sound->musicData->soundCollection[SoundType::Main] =
        engine::AudioClip::FromSamples("song", std::vector<float>(engine::AudioClip::kSampleRate, 0.1f)); // 1 s
    BuildScene(); // the controller's first frame starts the main music
    ASSERT_TRUE(sound->musicSource->isPlaying());
    RunFrames(90); // the song ended once and was played again
    EXPECT_TRUE(sound->musicSource->isPlaying());
    // A return home: the main scene's controller goes, the sound controller stays.
    engine::World::Current().DestroyImmediate(controller->gameObject());
    controller = nullptr;
    driver.Step(90);
    EXPECT_FALSE(sound->musicSource->isPlaying()) << "the gone controller's chain played the song again";
}

// One row: the level's MaxEnemyInScreen, its waves as turn sizes, and when each zombie dies:
// killDelays[k % size] frames after the k-th spawn of the battle enters (0: at once, inside the
// frame it came in, so that a refill can die in the same death chain).
struct ScheduleRow {
    const char* name;
    int maxInScreen;
    std::vector<std::vector<int>> waves;
    std::vector<int> killDelays;
};
void PrintTo(const ScheduleRow& row, std::ostream* os) { *os << row.name; }

class TurnScheduleTest : public GameControllerTest, public ::testing::WithParamInterface<ScheduleRow> {
protected:
    // Entry i is the zombie's latest life: a pooled zombie listed again later belongs to the later entry.
    bool Latest(size_t i) const {
        for (size_t j = i + 1; j < Spawned(); ++j)
            if (Zombie(j) == Zombie(i)) return false;
        return true;
    }
    bool Living(size_t i) const {
        return Latest(i) && !Zombie(i)->CheckEnemyDie() && Zombie(i)->gameObject()->activeInHierarchy();
    }
    size_t LivingCount() const {
        size_t n = 0;
        for (size_t i = 0; i < Spawned(); ++i) n += Living(i) ? 1 : 0;
        return n;
    }
};

TEST_P(TurnScheduleTest, EveryTurnSpawnsExactlyItsCountEndsOnceAndTheLastDeathWins) {
    const ScheduleRow& row = GetParam();
    // Turns alternate Zombie1 and Zombie2, so the order of the spawns shows the turn of each.
    std::vector<std::vector<EnemyInfo>> waves;
    std::vector<std::string> expectedSpawns;
    std::vector<std::pair<int, int>> expectedTurns; // (wave, turn) in the order they run
    for (size_t w = 0; w < row.waves.size(); ++w) {
        waves.emplace_back();
        for (size_t t = 0; t < row.waves[w].size(); ++t) {
            const EnemyType type = expectedTurns.size() % 2 ? EnemyType::Zombie2 : EnemyType::Zombie1;
            waves.back().push_back(Turn(type, row.waves[w][t]));
            expectedSpawns.insert(expectedSpawns.end(), static_cast<size_t>(row.waves[w][t]), std::string(EnumName(type)));
            expectedTurns.emplace_back(static_cast<int>(w), static_cast<int>(t));
        }
    }
    Play(Level(row.maxInScreen, waves));
    Officer()->Hp = 1000000; // the zombies that reach him bite; he must outlive the schedule
    const int total = controller->totalEnemy;
    ASSERT_EQ(total, static_cast<int>(expectedSpawns.size()));

    std::vector<std::pair<int, int>> turns;
    auto noteTurn = [&] {
        if (controller->waveIndex >= static_cast<int>(waves.size())) return;
        const std::pair<int, int> now{controller->waveIndex, controller->turnIndex};
        if (turns.empty() || turns.back() != now) turns.push_back(now);
    };
    int deaths = 0;
    for (int frame = 0; frame < 60 * 300 && !controller->IsBattleWon(); ++frame) {
        RunFrames(1);
        noteTurn();
        for (size_t i = 0; i < Spawned() && !controller->IsBattleWon(); ++i) {
            const int delay = row.killDelays[i % row.killDelays.size()];
            if (!Living(i) || engine::Time::frameCount() - spawnFrames[i] < delay) continue;
            KillNow(i);
            ++deaths;
            noteTurn();
            EXPECT_EQ(controller->IsBattleWon(), deaths == total) << "death " << deaths << " of " << total;
        }
        ASSERT_LE(LivingCount(), static_cast<size_t>(row.maxInScreen)) << "frame " << frame;
    }
    ASSERT_TRUE(controller->IsBattleWon()) << "stalled after " << deaths << " of " << total << " deaths, wave "
                                           << controller->waveIndex << " turn " << controller->turnIndex;
    EXPECT_EQ(LivingCount(), 0u) << "no zombie lives at the win";
    RunFrames(600);
    std::vector<std::string> spawns;
    for (size_t i = 0; i < Spawned(); ++i) spawns.emplace_back(EnumName(Zombie(i)->enemyType));
    EXPECT_EQ(spawns, expectedSpawns) << "each turn spawns exactly its count, in turn order";
    EXPECT_EQ(turns, expectedTurns) << "each turn runs once; no index passes the end of its wave";
    EXPECT_EQ(controller->totalEenemyDieInLevel, total);
    EXPECT_EQ(Officer()->joystickReleases, 1) << "one win";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TurnScheduleTest,
    ::testing::Values(
        // The shipped stall in small: two kills while the first batch of a turn of 4 still runs.
        ScheduleRow{"TwoKillsInTheFirstBatch", 3, {{4, 5}}, {0, 0, 150}},
        ScheduleRow{"EveryZombieDiesAsItEnters", 3, {{4, 5}}, {0}},
        ScheduleRow{"EveryZombieDiesAfterTheBatch", 3, {{5, 2}}, {200}},
        ScheduleRow{"TurnsThatFitOneBatch", 3, {{2, 3}, {3}}, {30, 90}},
        ScheduleRow{"WaveEndsAfterKillsInTheBatch", 3, {{4, 5}, {4, 1}}, {0, 0, 150, 10}},
        ScheduleRow{"OneOnScreen", 1, {{3}, {2, 2}}, {0, 60}},
        ScheduleRow{"ManyTurnsOnASmallScreen", 2, {{6, 1, 4}, {5}}, {0, 45, 120, 5}},
        ScheduleRow{"AScreenLargerThanEveryTurn", 6, {{4, 5}, {2}}, {0, 20, 70}}),
    [](const ::testing::TestParamInfo<ScheduleRow>& info) { return std::string(info.param.name); });

} // namespace

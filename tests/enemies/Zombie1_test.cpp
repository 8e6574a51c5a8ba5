/*
 * Spawns zombies into a simulated battle and checks how they take damage, die, fall, shield, pick
 * lanes and stop. A test takes its zombies from SpawnTurn, acts on them directly, and lets time
 * pass only through RunFrames, so durations are exact frame counts at 60 frames a second. Results
 * are read back from the behaviour's state, the path finder, the animator and the controller's
 * death count.
 */
#include "enemies/Zombie1.h"

#include <set>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/events/PlayerDieEvent.h"
#include "enemies/AIBehaviour.h"
#include "enemies/EnemyAnimation.h"
#include "enemies/PathFinder.h"
#include "engine/animation/Animator.h"
#include "engine/random/Random.h"
#include "player/AnimatorParamerters.h"
#include "support/BattleWorld.h"

namespace {

class Zombie1Test : public BattleWorld {
protected:
    // Needs a living zombie: a dead one has no behaviour, and this reads through the pointer
    // unchecked.
    AiState StateOf(EnemyBase* zombie) const { return zombie->AiBehaviour()->GetCurrentState(); }
    // The count runs on through the level, so a test with several kills compares it with a value
    // taken beforehand.
    int Deaths() const { return controller->totalEenemyDieInLevel; }
    // The zombie's animation is in, or fading into, the named state.
    static bool InState(EnemyBase* zombie, const char* state) {
        return zombie->animator->GetCurrentAnimatorStateInfo(0).IsName(state) ||
               zombie->animator->GetNextAnimatorStateInfo(0).IsName(state);
    }
    // Frames until `zombie` leaves `state` (at most `limit`).
    int FramesIn(EnemyBase* zombie, AiState state, int limit) {
        for (int frames = 0; frames < limit; ++frames) {
            // The null check comes first because a zombie that dies meanwhile loses its behaviour.
            // Testing before the step makes the result 0 when the state has already been left.
            if (!zombie->AiBehaviour() || StateOf(zombie) != state) return frames;
            RunFrames(1);
        }
        // Reaching the limit means the state was not seen to end, so callers pass a limit well
        // above the count they expect.
        return limit;
    }
};

TEST_F(Zombie1Test, EveryHitTakesItsDamageUntilTheOneDeathAtZero) {
    EnemyBase* zombie = SpawnTurn(EnemyType::Zombie1, 1)[0];
    ASSERT_EQ(zombie->Hp, 100);
    // From 100, three hits leave 70, 40 and 10; the fourth is larger than what is left and stops
    // at 0 instead of -20.
    for (int expected : {70, 40, 10, 0}) {
        zombie->TakeDamage(30);
        EXPECT_EQ(zombie->Hp, expected);
    }
    EXPECT_TRUE(zombie->CheckEnemyDie());
    EXPECT_EQ(zombie->AiBehaviour(), nullptr);
    // A hit on the body must neither lower the health further nor count a second death.
    zombie->TakeDamage(30);
    EXPECT_EQ(zombie->Hp, 0);
    EXPECT_EQ(Deaths(), 1);
}

TEST_F(Zombie1Test, DamageIsClampedToTheHealthLeftAndTheTableHealth) {
    struct Case {
        int first, second, hp;
        bool dead;
    };
    // 60 + 40 kills exactly, and 60 + 39 leaves 1. After 10, a hit of -50 would heal 90 to 140 but
    // stops at the table's 100. A hit of 0 changes nothing, and 500 ends at 0.
    for (const Case& c : {Case{60, 40, 0, true}, Case{60, 39, 1, false}, Case{10, -50, 100, false},
                          Case{0, 500, 0, true}}) {
        auto zombies = SpawnTurn(EnemyType::Zombie1, 1);
        zombies[0]->TakeDamage(c.first);
        zombies[0]->TakeDamage(c.second);
        EXPECT_EQ(zombies[0]->Hp, c.hp) << c.first << " then " << c.second;
        EXPECT_EQ(zombies[0]->CheckEnemyDie(), c.dead);
    }
}

TEST_F(Zombie1Test, ADeathIsAnnouncedAtOnceAndTheBodyGoesBackAfterItsKindsTime) {
    struct Case {
        EnemyType type;
        int lieFrames;
    };
    // 180 frames are 3 seconds and 270 are 4.5.
    for (const Case& c : {Case{EnemyType::Zombie1, 180}, Case{EnemyType::Zombie2, 180},
                          Case{EnemyType::Zombie3, 270}, Case{EnemyType::Zombie4, 180}}) {
        // Two are spawned and one is killed, so the death under test is not the last of its turn.
        EnemyBase* zombie = SpawnTurn(c.type, 2)[0];
        const int before = Deaths();
        zombie->TakeDamage(zombie->Hp);
        // Checked before any frame runs, so the death has to be counted inside TakeDamage.
        EXPECT_EQ(Deaths(), before + 1) << EnumName(c.type);
        // One frame short of the time and then one more: together the two checks pin the exact
        // frame.
        RunFrames(c.lieFrames - 1);
        EXPECT_TRUE(zombie->gameObject()->activeSelf()) << EnumName(c.type) << " lies until its time";
        RunFrames(1);
        EXPECT_FALSE(zombie->gameObject()->activeSelf()) << EnumName(c.type) << " back in its pool";
    }
}

TEST_F(Zombie1Test, TheEndOfAGetUpClipDoesNotKillADeadZombieAgain) {
    auto zombies = SpawnTurn(EnemyType::Zombie1, 2);
    zombies[0]->TakeDamage(zombies[0]->Hp);
    // Calls the clip's end handler by hand, as if the clip had finished on a body.
    zombies[0]->enemyAnimation->RebornAnimDone();
    EXPECT_EQ(Deaths(), 1);
    // A living one goes back to Idle, which passes on to Run.
    zombies[1]->MoveKIck();
    zombies[1]->enemyAnimation->RebornAnimDone();
    EXPECT_EQ(StateOf(zombies[1]), AiState::Run);
}

TEST_F(Zombie1Test, AZombieIsRunningInTheFrameItEnters) {
    EnemyBase* zombie = SpawnTurn(EnemyType::Zombie1, 1)[0];
    // Shows that no frame has passed since the spawn; otherwise the state check would say nothing
    // about the first frame.
    EXPECT_EQ(spawnFrames[0], engine::Time::frameCount());
    EXPECT_EQ(StateOf(zombie), AiState::Run);
}

TEST_F(Zombie1Test, AKickedZombieGetsUpAndRuns3Point8SecondsAfterTheFirstKick) {
    EnemyBase* zombie = SpawnTurn(EnemyType::Zombie1, 1)[0];
    const float z = zombie->transform().position().z;
    zombie->MoveKIck();
    EXPECT_EQ(StateOf(zombie), AiState::Fall);
    EXPECT_FALSE(zombie->Finder->canMove());
    RunFrames(60);
    // Pushed away from the officer by 6 to 11 units over the second.
    EXPECT_GE(zombie->transform().position().z, z + Zombie1::kKickPushMin - 0.01f);
    EXPECT_LE(zombie->transform().position().z, z + Zombie1::kKickPushMax + 0.01f);
    zombie->MoveKIck(); // pushed again, the fall not restarted
    // FramesIn counts from this call, so the 60 frames already run are added. A fall restarted by
    // the second kick would end at 60 + 228 = 288 instead.
    const int frames = 60 + FramesIn(zombie, AiState::Fall, 400);
    EXPECT_EQ(frames, 228) << "0.8 s + 3 s at 60 frames a second";
    EXPECT_EQ(StateOf(zombie), AiState::Run);
    EXPECT_TRUE(zombie->Finder->canMove());
}

TEST_F(Zombie1Test, AShieldedZombieHoldsStillForMoreThanFourSecondsThenRuns) {
    EnemyBase* zombie = SpawnTurn(EnemyType::Zombie3, 1)[0];
    zombie->AiBehaviour()->ChangeState(AiState::Defense);
    EXPECT_FALSE(zombie->Finder->canMove());
    RunFrames(120);
    zombie->AiBehaviour()->ChangeState(AiState::Defense); // shot again: the 4 s go on
    const int frames = 120 + FramesIn(zombie, AiState::Defense, 400);
    // 4 seconds are 240 frames and the state is left one frame later. Had the second change
    // restarted the time, the total would be 361.
    EXPECT_EQ(frames, 241);
    EXPECT_EQ(StateOf(zombie), AiState::Run);
    EXPECT_TRUE(zombie->Finder->canMove());
}

TEST_F(Zombie1Test, ACrowdedZombiePicksASideLaneNearerWhenCloseAndFartherWhenFar) {
    EnemyBase* zombie = SpawnTurn(EnemyType::Zombie1, 1)[0];
    const Vec3 officer = Officer()->transform().position();
    struct Case {
        const char* where;
        float dz;  // ahead of the officer
        int sign;  // of the step along z
    };
    // A fixed seed repeats the same draws on each run, so the exact sets below cannot fail by
    // chance.
    engine::Random::InitState(7);
    for (const Case& c : {Case{"far ahead", 20.0f, +1}, Case{"within reach", 5.0f, -1}, Case{"level", 0.0f, -1},
                          Case{"behind", -3.0f, -1}}) {
        zombie->transform().SetPosition(officer + Vec3(3, 0, c.dz));
        std::set<int> lanes, steps;
        for (int i = 0; i < 400; ++i) {
            const Vec3 p = zombie->RandomPositionTarget();
            lanes.insert(static_cast<int>(p.x));
            // The sign folds both directions onto 2 to 4. At 20 ahead, a target 23 ahead gives 3;
            // at 5 ahead, a target 2 ahead gives (2 - 5) * -1 = 3. Rounding absorbs the float
            // error of the sums.
            steps.insert(static_cast<int>(std::lround((p.z - (officer.z + c.dz)) * c.sign)));
            // The cast to int above would hide a fraction, so whole lanes are checked separately.
            EXPECT_EQ(p.x, std::floor(p.x));
            EXPECT_EQ(p.y, zombie->transform().position().y);
        }
        EXPECT_EQ(lanes, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << c.where;
        EXPECT_EQ(steps, (std::set<int>{2, 3, 4})) << c.where;
    }
}

TEST_F(Zombie1Test, TheOfficersDeathFreezesTheZombiesAliveThenAndAKickedOneStaysDown) {
    auto zombies = SpawnTurn(EnemyType::Zombie1, 2);
    RunFrames(10);
    zombies[1]->MoveKIck(); // would get up and run 3.8 s later
    RunFrames(20);
    Corvane::Core::Runtime::EventManager::EventManager::Instance().Raise(PlayerDieEvent());
    EXPECT_FALSE(zombies[0]->AiBehaviour()->IsCalculating());
    EXPECT_FALSE(zombies[0]->Finder->canMove());
    // 20 of the 228 frames to the run have passed, so 300 more go well beyond it. Each frame is
    // checked because a short clip could come and go between two samples.
    for (int frame = 0; frame < 300; ++frame) {
        RunFrames(1);
        ASSERT_FALSE(InState(zombies[1], "GetUp")) << "frame " << frame;
    }
    EXPECT_EQ(StateOf(zombies[1]), AiState::Fall);
    EXPECT_FALSE(zombies[1]->Finder->canMove());
    EXPECT_EQ(StateOf(zombies[0]), AiState::Run) << "the other stays as it was";
    EXPECT_FALSE(zombies[0]->Finder->canMove());
}

TEST_F(Zombie1Test, AZombieKickedAndKilledBeforeItGetsUpStaysInItsDeathClip) {
    EnemyBase* zombie = SpawnTurn(EnemyType::Zombie1, 1)[0];
    zombie->MoveKIck();
    // 30 frames are 0.5 s, so the get-up step would fall at frame 48, 18 frames after the kill and
    // inside the loop below.
    RunFrames(30); // the get-up step comes at 0.8 s
    Kill(0);
    RunFrames(10); // into the death clip
    // With the 10 frames before it the loop ends 170 frames after the death, and the 5 below make
    // 175, still short of the 180 at which the body leaves.
    for (int frame = 0; frame < 160; ++frame) {
        ASSERT_TRUE(InState(zombie, "Die")) << "frame " << frame;
        ASSERT_FALSE(zombie->animator->IsTriggerSet(AnimatorParamerters::Empty)) << "frame " << frame;
        RunFrames(1);
    }
    // Nor does a stray get-up trigger take a body out of its death clip.
    zombie->SetAnimation(AnimatorParamerters::Empty);
    RunFrames(5);
    EXPECT_TRUE(InState(zombie, "Die"));
    EXPECT_EQ(Deaths(), 1);
}

TEST_F(Zombie1Test, SpeedAndReachComeFromTheTableAndTheTuning) {
    // The tuning and the table are changed before the spawns, since the zombies are checked
    // straight after them. Table row 0 serves Zombie1 and row 3 Zombie4.
    content.gameConfig.enemySpeedX = 1.5f;
    content.gameConfig.distanceEnemyAtk = 7.0f;
    content.enemyData.rawEnemys[0].Speed = 3.9f;
    content.enemyData.rawEnemys[3].Speed = 3.0f;
    EnemyBase* walker = SpawnTurn(EnemyType::Zombie1, 1)[0];
    // The fraction of 3.9 has no effect: the result equals 3 / 1.5 = 2, the same as for the fat
    // kind's 3.0, while 3.9 / 1.5 would be 2.6.
    EXPECT_FLOAT_EQ(walker->Finder->maxSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(walker->distaceAttack, 7.0f);
    EnemyBase* fat = SpawnTurn(EnemyType::Zombie4, 1)[0];
    EXPECT_FLOAT_EQ(fat->distaceAttack, 5.5f);
    EXPECT_FLOAT_EQ(fat->Finder->maxSpeed(), 2.0f);
}

} // namespace

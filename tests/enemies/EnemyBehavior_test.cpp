#include "enemies/EnemyBehavior.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "support/BattleWorld.h"

namespace {

class EnemyBehaviorTest : public BattleWorld {};

TEST_F(EnemyBehaviorTest, AFreshBehaviourReadsIdleAndIgnoresAskingForIt) {
    EnemyBase* zombie = SpawnTurn(EnemyType::Zombie1, 1)[0];
    EnemyBehavior fresh(zombie);
    EXPECT_EQ(fresh.GetCurrentState(), AiState::Idle);
    fresh.ChangeState(AiState::Idle);
    EXPECT_EQ(fresh.GetCurrentState(), AiState::Idle);
    EXPECT_FALSE(fresh.IsCalculating());
    fresh.StartCalculating(); // Idle passes on to Run while there is an officer
    EXPECT_EQ(fresh.GetCurrentState(), AiState::Run);
    fresh.Dispose();
}

TEST_F(EnemyBehaviorTest, AStateOutsideTheSixIsLoggedAndChangesNothing) {
    EnemyBase* zombie = SpawnTurn(EnemyType::Zombie1, 1)[0];
    EnemyBehavior behaviour(zombie);
    behaviour.StartCalculating();
    engine::LogCapture log;
    behaviour.ChangeState(static_cast<AiState>(9));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FSM does not contain state 9"));
    EXPECT_EQ(behaviour.GetCurrentState(), AiState::Run);
    behaviour.Dispose();
}

TEST_F(EnemyBehaviorTest, ARevivedBehaviourStartsLikeAFreshOneAndTheEndedLifesGetUpChangesNothing) {
    EnemyBase* zombie = SpawnTurn(EnemyType::Zombie1, 1)[0];
    EnemyBehavior behaviour(zombie);
    behaviour.StartCalculating();
    behaviour.ChangeState(AiState::Fall); // its get-up routine now waits on the zombie
    behaviour.Stop();
    behaviour.Dispose();
    behaviour.ChangeState(AiState::Run);
    EXPECT_EQ(behaviour.GetCurrentState(), AiState::Idle) << "a disposed behaviour has no machine";

    ASSERT_TRUE(behaviour.Revive(zombie));
    EXPECT_EQ(behaviour.GetCurrentState(), AiState::Idle);
    EXPECT_FALSE(behaviour.IsCalculating());
    behaviour.StartCalculating(); // Idle passes on to Run, as in a fresh one
    EXPECT_EQ(behaviour.GetCurrentState(), AiState::Run);
    behaviour.ChangeState(AiState::Relax);
    RunFrames(60 * 5); // past the ended fall's get-up (0.8 s + 3 s), which would send it to Run
    EXPECT_EQ(behaviour.GetCurrentState(), AiState::Relax);
    behaviour.Dispose();
}

TEST_F(EnemyBehaviorTest, AZombieComesUpToADeadOfficerAndRelaxesThere) {
    EnemyBase* zombie = SpawnTurn(EnemyType::Zombie1, 1)[0];
    Officer()->Hp = 0; // dead before it reaches him (his death event is not raised here)
    RunUntil([&] { return zombie->AiBehaviour()->GetCurrentState() == AiState::Relax; }, 60 * 20);
    EXPECT_EQ(zombie->AiBehaviour()->GetCurrentState(), AiState::Relax);
    EXPECT_LT(glm::distance(zombie->transform().position(), Officer()->transform().position()),
              zombie->distaceAttack);
    EXPECT_TRUE(Officer()->damageTaken.empty());
}

} // namespace

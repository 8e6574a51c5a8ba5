#include "enemies/actions/RunAction.h"

#include "battle/GameController.h"
#include "enemies/AIBehaviour.h"
#include "enemies/EnemyBase.h"
#include "engine/scene/Transform.h"
#include "player/AnimatorParamerters.h"
#include "player/PlayerBase.h"

RunAction::RunAction(Corvane::Core::Runtime::FSM::FSMState* owner, EnemyBase* aiController,
                     AIBehaviour* aiBehaviour)
    : EnemyAction(owner, aiController, aiBehaviour) {
    if (aiController) {
        enemyTrans = &aiController->transform();
        lastCheckPos = enemyTrans->position();
    }
}

void RunAction::OnEnter() {
    randomTargetPostion = Vec3(0);
    StartAgent();
    PlayerBase* officer = Officer();
    if (!officer || !aiController) return;
    if (aiController->RunOrWalkAnimStart == "Run") aiController->SetAnimation(AnimatorParamerters::EnemyRun);
    else if (aiController->RunOrWalkAnimStart == "Walk") aiController->SetAnimation(AnimatorParamerters::EnemyWalk);
    aiController->MoveTo(officer->transform().position());
}

void RunAction::OnUpdate(float dt) {
    timer += dt;
    if (timer <= kCheckInterval) return;
    timer = 0;
    Check();
}

void RunAction::Check() {
    GameController* controller = GameController::Instance();
    if (!aiController || !aiBehaviour || !controller) return;
    if (controller->CheckEnemyFowardCanAttack()) {
        if (aiController->IsTargetInAttackRange()) aiBehaviour->ChangeState(AiState::Attack);
        else aiController->MoveToTarget();
        return;
    }
    // Crowded: keep to the side lane picked until the agent reports its arrival.
    if (!aiController->IsMovingRandomTarget) {
        aiController->IsMovingRandomTarget = true;
        randomTargetPostion = aiController->RandomPositionTarget();
    }
    aiController->MoveTo(randomTargetPostion);
    if (aiController->IsTargetInAttackRange()) aiBehaviour->ChangeState(AiState::Attack);
}

void RunAction::OnExit() {
    // The side lane is forgotten together with its flag: a zombie coming back to Run with the flag
    // still set would otherwise head for (0, 0, 0), off the strip behind the officer.
    randomTargetPostion = Vec3(0);
    if (aiController) aiController->IsMovingRandomTarget = false;
}

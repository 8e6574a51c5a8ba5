#include "enemies/actions/FallAction.h"

#include "enemies/AIBehaviour.h"
#include "enemies/EnemyBase.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/navigation/LocalAvoidance.h"
#include "player/AnimatorParamerters.h"

FallAction::FallAction(Corvane::Core::Runtime::FSM::FSMState* owner, EnemyBase* aiController,
                       AIBehaviour* aiBehaviour)
    : EnemyAction(owner, aiController, aiBehaviour) {
    if (aiController) enemyTrans = &aiController->transform();
}

void FallAction::OnEnter() {
    engine::Log::Info("Fall state");
    if (!aiController) return;
    aiController->StopAttackCoroutine();
    SetAvoidance(false);
    StopAgent();
    if (aiController->CheckEnemyDie()) return;
    aiController->SetAnimation(AnimatorParamerters::GetHurt_Layer);
    aiController->SetAnimation(AnimatorParamerters::RunLayer);
    if (aiController->animator) aiController->animator->SetFloat(AnimatorParamerters::Speed, -1.0f);
    aiController->StartRoutine(GetUp());
}

engine::Routine FallAction::GetUp() {
    // The routine runs on the zombie and may outlive this action (death disposes the behaviour).
    const std::shared_ptr<bool> stillHere = alive;
    EnemyBase* zombie = aiController;
    if (zombie->CheckEnemyDie()) co_return;
    co_await engine::Wait{kFallTime};
    zombie->SetAnimation(AnimatorParamerters::Empty);
    co_await engine::Wait{kLieTime};
    if (!*stillHere || zombie->CheckEnemyDie() || !aiBehaviour) co_return;
    SetAvoidance(true);
    aiBehaviour->ChangeState(AiState::Run);
}

void FallAction::OnExit() { SetAvoidance(true); }

void FallAction::OnDestroy() {
    *alive = false;
    EnemyAction::OnDestroy();
}

void FallAction::SetAvoidance(bool enabled) {
    if (aiController && aiController->rvoController) aiController->rvoController->SetEnabled(enabled);
}

#include "enemies/actions/FallAction.h"

#include "enemies/AIBehaviour.h"
#include "enemies/EnemyBase.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/navigation/LocalAvoidance.h"
#include "player/AnimatorParamerters.h"

FallAction::FallAction(Corvane::Core::Runtime::FSM::FSMState* owner, EnemyBase* aiController,
                       AIBehaviour* aiBehaviour)
    : EnemyAction(owner, aiController, aiBehaviour),
      lifeTicket(aiBehaviour ? aiBehaviour->LifeTicket() : std::make_shared<std::uint32_t>(0)),
      life(*lifeTicket) {
    if (aiController) enemyTrans = &aiController->transform();
}

void FallAction::OnEnter() {
    engine::Log::Info("Fall state");
    if (!aiController) return;
    aiController->StopAttackCoroutine();
    SetAvoidance(false);
    StopAgent();
    if (aiController->CheckEnemyDie()) return;
    // The get-up trigger leads out of the fall clip only; one left from an earlier fall would skip it.
    if (aiController->animator) aiController->animator->ResetTrigger(AnimatorParamerters::Empty);
    aiController->SetAnimation(AnimatorParamerters::GetHurt_Layer);
    aiController->SetAnimation(AnimatorParamerters::RunLayer);
    if (aiController->animator) aiController->animator->SetFloat(AnimatorParamerters::Speed, -1.0f);
    aiController->StartRoutine(GetUp());
}

engine::Routine FallAction::GetUp() {
    // The routine runs on the zombie and may outlive this action (death disposes the behaviour).
    const std::shared_ptr<std::uint32_t> ticket = lifeTicket;
    const std::uint32_t myLife = life;
    EnemyBase* zombie = aiController;
    AIBehaviour* behaviour = aiBehaviour;
    // A dead zombie stays down, and so does every zombie once the officer's death froze it.
    auto staysDown = [&] { return *ticket != myLife || zombie->CheckEnemyDie() || !behaviour || !behaviour->IsCalculating(); };
    if (staysDown()) co_return;
    co_await engine::Wait{kFallTime};
    if (staysDown()) co_return;
    zombie->SetAnimation(AnimatorParamerters::Empty);
    co_await engine::Wait{kLieTime};
    if (staysDown()) co_return;
    SetAvoidance(true);
    behaviour->ChangeState(AiState::Run);
}

void FallAction::OnExit() { SetAvoidance(true); }

void FallAction::OnDestroy() {
    ++*lifeTicket;
    EnemyAction::OnDestroy();
}

void FallAction::SetAvoidance(bool enabled) {
    if (aiController && aiController->rvoController) aiController->rvoController->SetEnabled(enabled);
}

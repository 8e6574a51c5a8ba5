/*
 * Checks range on entry and then on a timer; the first success arms the attack, which is requested
 * on each update from then on.
 */
#include "enemies/actions/AttackAction.h"

#include "enemies/AIBehaviour.h"
#include "enemies/EnemyBase.h"
#include "player/PlayerBase.h"

void AttackAction::OnEnter() {
    StopAgent();
    attackTimer = 0;
    CheckAttack();
}

void AttackAction::OnUpdate(float dt) {
    if (!aiController) return;
    // Called every frame, so SetAttackCoroutine has to put up with repeats; ZombieFat returns at
    // once while IsAtk is set.
    if (atkIsRunning) aiController->SetAttackCoroutine();
    attackTimer += dt;
    if (attackTimer <= kCheckInterval) return;
    attackTimer = 0;
    if (PlayerBase* officer = Officer()) aiController->LookAt(&officer->transform());
    CheckAttack();
}

void AttackAction::CheckAttack() {
    if (!aiController || !aiBehaviour) return;
    PlayerBase* officer = Officer();
    // A dead officer still in range: Relax. Out of range (dead or not): come closer.
    if (officer && officer->CheckPlayerIsDie()) aiBehaviour->ChangeState(AiState::Relax);
    if (!aiController->IsTargetInAttackRange()) {
        aiBehaviour->ChangeState(AiState::Run);
        return;
    }
    atkIsRunning = true;
}

void AttackAction::OnExit() {
    // For a ZombieFat this puts out a burning fuse.
    if (aiController) aiController->StopAttackCoroutine();
}

#include "enemies/EnemyAnimation.h"

#include <algorithm>

#include "battle/Effect.h"
#include "battle/GameController.h"
#include "battle/ObjectPool.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/events/OfficerHitEvent.h"
#include "enemies/AIBehaviour.h"
#include "enemies/EnemyBase.h"
#include "engine/scene/Transform.h"
#include "player/PlayerBase.h"

EnemyAnimation::EnemyAnimation() {
    RegisterMessage("ZombieAttackComplete", [this](const engine::MessageArg&) { ZombieAttackComplete(); });
    RegisterMessage("TakeDamagePlayer", [this](const engine::MessageArg&) { TakeDamagePlayer(); });
    RegisterMessage("RebornAnimDone", [this](const engine::MessageArg&) { RebornAnimDone(); });
}

void EnemyAnimation::ZombieAttackComplete() {
    if (enemy && enemy->atkComplete) enemy->atkComplete.Invoke();
}

void EnemyAnimation::TakeDamagePlayer() {
    if (!enemy || enemy->CheckEnemyDie() || !enemy->IsTargetInAttackRange()) return;
    GameController* controller = GameController::Instance();
    // A won battle is over: no blow lands on the officer under the win panel.
    PlayerBase* officer = controller->IsBattleWon() ? nullptr : controller->playerController();
    if (!officer) return;
    if (officer->Hp > 0) {
        const char* blow = enemy->enemyType == EnemyType::Zombie3 ? "smash" : "bite";
        Corvane::Core::Runtime::EventManager::EventManager::Instance().Raise(
            OfficerHitEvent(enemy->enemyType, blow, std::min(enemy->data.Damage, officer->Hp)));
    }
    officer->TakeDamage(enemy->data.Damage);
    GameManager::Instance()->objectPool->InstantiateEffect(EffectType::Blood,
                                                            officer->transform().position() + Vec3(0, 6, 0));
}

void EnemyAnimation::RebornAnimDone() {
    // A zombie that died while getting up must not die a second time (a second death event would
    // be counted twice): the end of the get-up clip only matters to a living zombie.
    if (!enemy || enemy->CheckEnemyDie()) return;
    if (AIBehaviour* behaviour = enemy->AiBehaviour()) behaviour->ChangeState(AiState::Idle);
}

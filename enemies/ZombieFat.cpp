#include "enemies/ZombieFat.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/Effect.h"
#include "battle/GameController.h"
#include "battle/ObjectPool.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/events/OfficerHitEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/AnimatorParamerters.h"
#include "player/PlayerBase.h"
#include "player/Sensor.h"

void ZombieFat::SetInfo(const RawEnemy& _data, EnemyType type) {
    Zombie1::SetInfo(_data, type);
    IsAtk = false;
    StopAttackCoroutine();
}

void ZombieFat::SetAttackCoroutine() {
    if (IsAtk) return;
    SetAnimation(AnimatorParamerters::EnemyIdle);
    IsAtk = true;
    if (crtExplosive.IsRunning()) StopRoutine(crtExplosive);
    crtExplosive = StartRoutine(IeExplosive());
}

void ZombieFat::StopAttackCoroutine() {
    if (crtExplosive.IsRunning()) StopRoutine(crtExplosive);
    crtExplosive = {};
}

engine::Routine ZombieFat::IeExplosive() {
    co_await engine::Wait{kFuseTime};
    crtExplosive = {}; // burnt down: the death below must not count it as put out
    Explosive();
    // A chain of blasts can reach back and kill this zombie inside its own blast; it has then had
    // its death already, and a second one would be counted twice.
    if (CheckEnemyDie()) co_return;
    Hp = 0;
    OnDie();
}

void ZombieFat::Explosive() {
    const int percent = GameManager::Instance()->gameConfig.PercentExplosiveDamage;
    // A won battle is over: the blast spares the officer under the win panel.
    GameController* controller = GameController::Instance();
    PlayerBase* officer = controller && controller->IsBattleWon() ? nullptr : Officer();
    if (officer && glm::distance(officer->transform().position(), transform().position()) <= distaceAttack) {
        // A share of his full health from the table, whatever he has left.
        const int damage = static_cast<int>(percent / 100.0f * officer->playerData.HP);
        if (officer->Hp > 0)
            Corvane::Core::Runtime::EventManager::EventManager::Instance().Raise(
                OfficerHitEvent(enemyType, "blast", std::min(damage, officer->Hp)));
        officer->TakeDamage(damage);
    }
    if (boxTriggerPlayer) boxTriggerPlayer->SetActive(false);
    SensorDie();
}

void ZombieFat::SensorDie() {
    if (!sensor || !sensor->Scan()) return;
    const int percent = GameManager::Instance()->gameConfig.PercentExplosiveDamage;
    // The scan lists every body part it meets; each zombie takes one share, however many of its
    // parts the blast reaches. Gathered first: a zombie dying from the blast may explode in turn and
    // scan this sensor's world again.
    std::vector<EnemyBase*> struck;
    for (const auto& hit : sensor->hits) {
        engine::Transform* hitTransform = hit.transform();
        if (!hitTransform) continue;
        EnemyBase* other = hitTransform->root()->gameObject()->GetComponent<EnemyBase>();
        if (other && other != this && std::find(struck.begin(), struck.end(), other) == struck.end())
            struck.push_back(other);
    }
    for (EnemyBase* other : struck) {
        if (other->CheckEnemyDie()) continue; // a chained blast got there first
        other->TakeDamage(static_cast<int>(percent / 100.0f * other->data.HP));
    }
}

void ZombieFat::OnDie() {
    if (enemyType == EnemyType::Zombie4) {
        if (Effect* poison = GameManager::Instance()->objectPool->InstantiateEffect(
                EffectType::Poison_Explosion, transform().position() + Vec3(0, 0.2f, 0)))
            poison->transform().SetRotation(glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0)));
    }
    StopForDeath(); // puts out a burning fuse
    if (!IsAtk) Explosive();
    StartRoutine(IeSetDie());
}

engine::Routine ZombieFat::IeSetDie() { return DieAndReturn(kDeathLieTime); }

#pragma once
// The root component of every zombie. It declares the zombie's data and operations, almost all
// virtual and empty here; Zombie1 gives every kind its set-up, health, death, movement and attack.
//
// One life of a pooled zombie in battle: taken from the pool -> SetInfo (fresh behaviour, full
// health) -> StartCalculate (state machine running) -> alive -> OnDie (behaviour disposed,
// EnemyDieEvent) -> a few seconds lying -> back in the pool.
#include <functional>
#include <memory>
#include <string>

#include "core/Enums.h"
#include "core/MathTypes.h"
#include "core/RawEnemy.h"
#include "enemies/IHealth.h"
#include "engine/scene/Component.h"
#include "framework/utils/MulticastAction.h"

namespace engine {
class Animator;
class GameObject;
class LocalAvoidance;
class Transform;
}
class AIBehaviour;
class EnemyAnimation;
class PathFinder;
class PlayerBase;

class EnemyBase : public engine::Component, public IHealth {
public:
    ~EnemyBase() override;

    virtual void OnTargetReached() {}
    virtual void StartCalculate() {}
    virtual void MoveTo(Vec3 destination) {}
    virtual void MoveToTarget() {}
    virtual void LookAt(engine::Transform* target) {}
    virtual bool IsTargetInAttackRange() { return false; }
    void TakeDamageKick(int damage) override {}
    void TakeDamage(int damage) override {}
    virtual void Move(Vec3 posEnd) {}
    virtual void SetAttackCoroutine() {}
    virtual void StopAttackCoroutine() {}
    virtual void SetAttack() {}
    virtual bool CheckEnemyDie() { return false; }
    virtual void SetInfo(const RawEnemy& _data, EnemyType type) {}
    virtual void OnDie() {}
    virtual void MoveKIck() {}

    // Fires the animation trigger with that parameter id.
    void SetAnimation(int anim);
    // A side lane near the officer for a zombie that finds the space in front of him crowded: x is a
    // whole number from 2 to 11, z is 2 to 4 units nearer or farther (see the .cpp).
    Vec3 RandomPositionTarget();

    AIBehaviour* AiBehaviour() const { return aiBehaviour.get(); }
    bool IsMovingRandomTarget = false;
    int Hp = 0;

    RawEnemy data;
    engine::Animator* animator = nullptr;
    engine::Transform* centerBody = nullptr;
    PathFinder* Finder = nullptr;
    EnemyAnimation* enemyAnimation = nullptr;
    EnemyType enemyType = EnemyType::None;
    AiState curAiState = AiState::Idle;
    Corvane::Core::Runtime::Utils::MulticastAction<> atkComplete;
    engine::LocalAvoidance* rvoController = nullptr;
    engine::GameObject* boxTriggerPlayer = nullptr;
    PlayerBase* playerBase = nullptr;
    std::string RunOrWalkAnimStart;
    float distaceAttack = 0.0f;

protected:
    // The behaviour of this life; replaced at every SetInfo, dropped at death.
    std::unique_ptr<AIBehaviour> aiBehaviour;
};

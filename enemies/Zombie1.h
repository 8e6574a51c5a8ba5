#pragma once
// The standard zombie: walks or runs to the officer and bites him in a loop of attacks (one attack
// per clip length plus one second, facing him anew before every blow). Every other kind builds on
// its set-up, health, kick reaction and death.
#include <vector>

#include "core/MathTypes.h"
#include "enemies/EnemyBase.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider;
}
class EnemyTakeDamage;
class PlayerDieEvent;

class Zombie1 : public EnemyBase {
    friend engine::HookAccess;

public:
    Zombie1();
    ~Zombie1() override;

    void OnTargetReached() override;
    void StartCalculate() override;
    void MoveTo(Vec3 destination) override;
    void MoveToTarget() override;
    void LookAt(engine::Transform* target) override;
    bool IsTargetInAttackRange() override;
    void TakeDamageKick(int damage) override;
    void TakeDamage(int damage) override;
    void Move(Vec3 posEnd) override;
    void SetAttackCoroutine() override;
    void StopAttackCoroutine() override;
    void SetAttack() override;
    bool CheckEnemyDie() override { return Hp <= 0; }
    void SetInfo(const RawEnemy& _data, EnemyType type) override;
    void OnDie() override;
    void MoveKIck() override;
    void AttackComplete() { IsAtkComplete = true; }
    void PlayerDieCallback(const PlayerDieEvent& e);

    // Template preparation: gathers the colliders and damage receivers of the children, and puts
    // every receiver on the Enemy layer.
    void GetColliderAndScript();
    void SetLayer();
    // Makes the body's behaviour before its first life (the template calls it as it builds a body
    // for a pool): that life then renews it in place, as every later life does, instead of
    // building its state machine in the middle of play.
    void PrepareBehaviour();

    // Seconds a dead body lies before it goes back to its pool.
    virtual float DeathLieTime() const { return kDeathLieTime; }
    static constexpr float kDeathLieTime = 3.0f;
    static constexpr float kKickPushMin = 6.0f, kKickPushMax = 11.0f; // units along +z
    static constexpr float kKickPushTime = 1.0f;                       // seconds
    static constexpr float kTestingRoomWalkTime = 3.0f;
    static constexpr float kPauseAfterAttack = 1.0f;

    std::vector<engine::Collider*> colliders;
    std::vector<EnemyTakeDamage*> objTakeDamages;
    Vec3 xzPlaneNormal{0, 1, 0};
    engine::RoutineHandle crtAtk;
    bool IsAtkComplete = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    // Stage 0 asks for this zombie's fields Update reads, 1 its behaviour, 2 on the behaviour's
    // machine, state and actions (see engine/scene/HookAccess.h).
    void UpdateAhead(int stage) const;

    virtual engine::Routine IeSetDie();
    virtual engine::Routine IeAtk();
    // The death steps every kind shares: the zombie stops, its behaviour is disposed.
    void StopForDeath();
    // Stop the transform's tweens, fire "Die", announce the death, lie, go back to the pool.
    engine::Routine DieAndReturn(float lieTime);
    void DropBehaviour();
    void ClearPendingTriggers();
    PlayerBase* Officer() const;

private:
    Corvane::Core::Runtime::Utils::MulticastAction<>::Ticket atkCompleteTicket = 0;
    // The behaviour disposed at death is kept until the next set-up: the death may come from inside
    // one of its own state passes, which must not run on freed memory.
    std::unique_ptr<AIBehaviour> retiredBehaviour;
    std::size_t atkFrameBytes = 0, dieFrameBytes = 0; // the routine frames this body brought
};

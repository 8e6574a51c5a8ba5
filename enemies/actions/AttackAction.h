#pragma once
// Attack: holds still, faces the officer and keeps the zombie's attack routine going while he is in
// range (checked on entry and every 0.3 s). A dead officer sends the zombie to Relax, one out of
// range sends it back to Run.
#include "enemies/actions/EnemyAction.h"

class AttackAction : public EnemyAction {
public:
    using EnemyAction::EnemyAction;

    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

    static constexpr float kCheckInterval = 0.3f;

private:
    void CheckAttack();

    float attackTimer = 0;
    float waitToAttackTime = 0;
    bool isWaitToAttack = false;
    bool atkIsRunning = false; // armed by the first successful check; stays armed for this life
};

#pragma once
// Defense, after a shot on the armour: the zombie holds still behind its shield and runs again once
// more than 4 s have passed in the state.
#include "enemies/actions/EnemyAction.h"

class DefenseAction : public EnemyAction {
public:
    using EnemyAction::EnemyAction;

    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

    static constexpr float kShieldTime = 4.0f;

private:
    float defenseTime = 0;
    bool defenseComplete = false;
    bool isDefening = false;
};

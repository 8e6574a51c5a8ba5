#pragma once
// Idle: stands still and, as long as there is an officer to chase, passes straight on to Run.
#include "enemies/actions/EnemyAction.h"

class IdleAction : public EnemyAction {
public:
    using EnemyAction::EnemyAction;
    void OnEnter() override;
};

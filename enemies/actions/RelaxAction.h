#pragma once
// Relax: the officer is dead; the zombie idles until something else changes its state.
#include "enemies/actions/EnemyAction.h"

class RelaxAction : public EnemyAction {
public:
    using EnemyAction::EnemyAction;
    void OnEnter() override;
};

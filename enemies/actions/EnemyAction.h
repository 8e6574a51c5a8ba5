#pragma once
// Common ground of the zombie's state actions: the zombie and the behaviour they act for, and the
// agent switches ("stop the agent" turns off moving and path searching, "start" turns both on).
#include "framework/fsm/FSMAction.h"

class AIBehaviour;
class EnemyBase;

class EnemyAction : public Corvane::Core::Runtime::FSM::FSMAction {
public:
    EnemyAction(Corvane::Core::Runtime::FSM::FSMState* owner, EnemyBase* aiController, AIBehaviour* aiBehaviour);

    void OnDestroy() override;

protected:
    void StopAgent();
    void StartAgent();
    // The officer of the running battle, or null.
    class PlayerBase* Officer() const;

    EnemyBase* aiController;
    AIBehaviour* aiBehaviour;
};

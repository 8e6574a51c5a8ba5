#pragma once
// The zombie behaviour: six states (Idle, Attack, Run, Relax, Fall, Defense), one action each.
// States change only through ChangeState, which goes to the state directly and never re-enters the
// current one, so a state's entry work and timers are not restarted by a repeated request.
#include <memory>

#include "enemies/AIBehaviour.h"

namespace Corvane::Core::Runtime::FSM {
class FSMState;
}
class AttackAction;
class DefenseAction;
class FallAction;
class IdleAction;
class RelaxAction;
class RunAction;

class EnemyBehavior : public AIBehaviour {
public:
    explicit EnemyBehavior(EnemyBase* aiController);
    ~EnemyBehavior() override;

    void InitFSM() override;
    void ChangeState(AiState newState) override;
    void StartCalculating() override;
    // Ends the life like the base, but keeps the machine and the actions aside for Revive.
    void Dispose() override;
    // The same states and transitions, with fresh actions made in the same storage.
    bool Revive(EnemyBase* controller) override;

    AiState CurrentState = AiState::Idle; // the state last asked for

private:
    using FSMState = Corvane::Core::Runtime::FSM::FSMState;
    FSMState* StateOf(AiState state) const;

    FSMState* idleState = nullptr;
    FSMState* attackState = nullptr;
    FSMState* moveState = nullptr;
    FSMState* relaxState = nullptr;
    FSMState* fallState = nullptr;
    FSMState* defenseState = nullptr;
    std::unique_ptr<AttackAction> attackAction;
    std::unique_ptr<IdleAction> idleAction;
    std::unique_ptr<RunAction> runAction;
    std::unique_ptr<RelaxAction> relaxAction;
    std::unique_ptr<FallAction> fallAction;
    std::unique_ptr<DefenseAction> defenseAction;
    // The machine of the ended life, out of reach of the base class as if dropped.
    std::unique_ptr<Corvane::Core::Runtime::FSM::FSM> spareFsm;

    void MakeActions();
};

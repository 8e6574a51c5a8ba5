/*
 * Builds a six-state machine with one action per state and reuses both over a body's lives.
 * Construction makes the machine, StartCalculating enters Idle, and ChangeState moves between
 * states until the life ends. Dispose sets the machine aside in spareFsm, so that the null checks
 * on fsm find none; Revive takes it back, resets it and makes new actions. The state pointers stay
 * in use across lives because they belong to that same machine.
 */
#include "enemies/EnemyBehavior.h"

#include <memory>
#include <string>

#include "enemies/actions/AttackAction.h"
#include "enemies/actions/DefenseAction.h"
#include "enemies/actions/FallAction.h"
#include "enemies/actions/IdleAction.h"
#include "enemies/actions/RelaxAction.h"
#include "enemies/actions/RunAction.h"
#include "engine/log/Log.h"
#include "framework/fsm/FSMState.h"

EnemyBehavior::EnemyBehavior(EnemyBase* aiController) : AIBehaviour(aiController) { InitFSM(); }

EnemyBehavior::~EnemyBehavior() = default;

void EnemyBehavior::InitFSM() {
    fsm = std::make_unique<Corvane::Core::Runtime::FSM::FSM>("Soldier FSM");
    idleState = fsm->AddState(EnumValue(AiState::Idle));
    attackState = fsm->AddState(EnumValue(AiState::Attack));
    moveState = fsm->AddState(EnumValue(AiState::Run));
    relaxState = fsm->AddState(EnumValue(AiState::Relax));
    fallState = fsm->AddState(EnumValue(AiState::Fall));
    defenseState = fsm->AddState(EnumValue(AiState::Defense));

    // The states must exist by now, as each action is handed its state's pointer.
    MakeActions();

    // Every state can reach every other one by the transition named after the target. The game
    // changes state directly and sends no events; the transitions serve anyone who does.
    const std::pair<FSMTranstion, FSMState*> targets[] = {
        {FSMTranstion::ToIdle, idleState},   {FSMTranstion::ToAttack, attackState},
        {FSMTranstion::ToRun, moveState},    {FSMTranstion::ToRelax, relaxState},
        {FSMTranstion::ToFall, fallState},   {FSMTranstion::ToDefense, defenseState},
    };
    // Six sources with five targets each give 30 transitions; a state gets none to itself.
    for (const auto& [unusedTransition, from] : targets) {
        for (const auto& [transition, to] : targets)
            if (to != from) from->AddTransition(EnumValue(transition), to);
    }
}

namespace {
// A fresh action in the storage of the last one (its state's list was emptied first).
template <class Action>
void Make(std::unique_ptr<Action>& action, Corvane::Core::Runtime::FSM::FSMState* state, EnemyBase* controller,
          AIBehaviour* behaviour) {
    if (!action) {
        action = std::make_unique<Action>(state, controller, behaviour);
        return;
    }
    // Rebuilding in place keeps the action's address and takes no new storage for the object
    // itself.
    std::destroy_at(action.get());
    std::construct_at(action.get(), state, controller, behaviour);
}
} // namespace

void EnemyBehavior::MakeActions() {
    Make(attackAction, attackState, aiController, this);
    Make(idleAction, idleState, aiController, this);
    Make(runAction, moveState, aiController, this);
    Make(relaxAction, relaxState, aiController, this);
    Make(fallAction, fallState, aiController, this);
    Make(defenseAction, defenseState, aiController, this);
}

EnemyBehavior::FSMState* EnemyBehavior::StateOf(AiState state) const {
    switch (state) {
    case AiState::Idle: return idleState;
    case AiState::Run: return moveState;
    case AiState::Attack: return attackState;
    case AiState::Relax: return relaxState;
    case AiState::Fall: return fallState;
    case AiState::Defense: return defenseState;
    }
    return nullptr;
}

void EnemyBehavior::ChangeState(AiState newState) {
    if (!fsm || newState == GetCurrentState()) return;
    // Set before the lookup, so for a value outside the six states it holds the request while the
    // machine stays where it was.
    CurrentState = newState;
    FSMState* state = StateOf(newState);
    if (!state) {
        const std::string_view name = EnumName(newState);
        engine::Log::Error("FSM does not contain state " +
                           (name.empty() ? std::to_string(EnumValue(newState)) : std::string(name)));
        return;
    }
    fsm->ChangeToState(state);
}

void EnemyBehavior::StartCalculating() {
    AIBehaviour::StartCalculating();
    // fsm is used unchecked here: call this after construction or Revive, not between Dispose and
    // Revive.
    fsm->Start(EnumValue(AiState::Idle));
}

void EnemyBehavior::Dispose() {
    aiController = nullptr;
    if (fsm) {
        fsm->Destroy();
        // Moved rather than freed, so the machine object survives a Dispose called from inside its
        // own Update.
        spareFsm = std::move(fsm);
    }
    EndLife();
}

bool EnemyBehavior::Revive(EnemyBase* controller) {
    if (!fsm) fsm = std::move(spareFsm);
    if (!fsm) return false;
    // Work holding the last life's number turns stale here even if Dispose was not called first.
    EndLife();
    fsm->Reset();
    aiController = controller;
    isCalculating = false;
    CurrentState = AiState::Idle;
    // The lists are emptied before MakeActions destroys the old actions in them; aiController is
    // set earlier because the new actions receive it.
    for (FSMState* state : {idleState, attackState, moveState, relaxState, fallState, defenseState})
        state->ClearActions();
    MakeActions();
    return true;
}

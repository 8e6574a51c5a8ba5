/*
 * Runs a state machine whose states live in stateMap and whose actions do the work. SendEvent asks
 * the current state for a target and hands it to ChangeToState, which runs the exit hooks, moves
 * currentState and runs the enter hooks, both through DoActionPass. A hook that moves the machine
 * to another state thereby cuts short the pass it runs in. States must be added before Start,
 * which only looks them up.
 */
#include "framework/fsm/FSM.h"

#include <utility>

#include "engine/core/Prefetch.h"
#include "engine/log/Log.h"
#include "framework/fsm/FSMAction.h"

namespace Corvane::Core::Runtime::FSM {

FSM::FSM(std::string name) : name(std::move(name)) {}

FSMState* FSM::AddState(int id) {
    if (stateMap.contains(id)) {
        engine::Log::Warning("The FSM already contains: " + std::to_string(id));
        return nullptr;
    }
    auto state = std::make_unique<FSMState>(id, this);
    FSMState* added = state.get();
    // The map holds unique_ptrs, so the raw pointers handed out stay valid when it rehashes.
    stateMap.emplace(id, std::move(state));
    return added;
}

void FSM::Start(int id) {
    auto it = stateMap.find(id);
    if (it == stateMap.end()) {
        engine::Log::Warning("The FSM doesn't contain: " + std::to_string(id));
        return;
    }
    ChangeToState(it->second.get());
}

void FSM::ChangeToState(FSMState* state) {
    // Exit hooks run while currentState is still the state being left, so they can ask the machine
    // for it.
    if (currentState) ExitState(currentState);
    previousState = currentState; // an exit hook may itself have changed state
    currentState = state;
    EnterState(state);
}

void FSM::SendEvent(int eventId) {
    if (!currentState) {
        // A caller's mistake (the machine was never started); refuse rather than crash.
        engine::Log::Error("The FSM " + name + " has no current state to send event " + std::to_string(eventId));
        return;
    }
    FSMState* target = ResolveTransition(eventId);
    if (!target) {
        engine::Log::Warning("The current state has no transition for event " + std::to_string(eventId));
        return;
    }
    ChangeToState(target);
}

FSMState* FSM::ResolveTransition(int eventId) const {
    return currentState ? currentState->GetTransition(eventId) : nullptr;
}

void FSM::AskAhead(int link) const {
    if (link == 0) engine::PrefetchBytes(&currentState);
    else if (currentState) currentState->AskAhead(link - 1);
}

void FSM::Update(float dt) {
    if (currentState) DoActionPass(currentState, StateActionType::OnUpdate, dt);
}

void FSM::Destroy() {
    if (currentState) DoActionPass(currentState, StateActionType::OnDestroy);
}

void FSM::ExitState(FSMState* state) { DoActionPass(state, StateActionType::OnExit); }

void FSM::EnterState(FSMState* state) { DoActionPass(state, StateActionType::OnEnter); }

void FSM::DoActionPass(FSMState* state, StateActionType type, float dt) {
    if (!state) return;
    auto& actions = state->GetActions();
    if (actions.empty()) return;
    // A pass over a state that is not current still runs, because the loop watches the machine and
    // not the argument.
    FSMState* const passState = currentState; // the machine's current state, not necessarily `state`
    // An index, not an iterator: a hook may add actions to this vector, and its growth would
    // invalidate iterators.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (currentState != passState) return;
        FSMAction* action = actions[i];
        switch (type) {
        case StateActionType::OnEnter: action->OnEnter(); break;
        case StateActionType::OnExit: action->OnExit(); break;
        case StateActionType::OnUpdate: action->OnUpdate(dt); break;
        case StateActionType::OnDestroy: action->OnDestroy(); break;
        default: break;
        }
    }
}

// A state added with id 0 reads the same as no state here; CurrentState() tells them apart.
int FSM::GetCurrentState() const { return currentState ? currentState->GetId() : 0; }

int FSM::GetPreviousState() const { return previousState ? previousState->GetId() : 0; }

} // namespace Corvane::Core::Runtime::FSM

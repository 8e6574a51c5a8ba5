#pragma once
// A finite state machine over integer state and event identifiers. It has no clock of its own: the
// owner passes the time step to Update.
//
// Action passes (enter, update, exit, destroy) call a state's actions in order, re-reading the list
// length at each step, and stop as soon as the machine's current state is no longer the one that
// was current when the pass began. So an action that changes state ends the pass it runs in: the
// actions after it are skipped.
//
// ChangeToState(target): exit pass on the current state; previousState = the state current after
// those exit hooks; currentState = target; enter pass on target. It also runs for target == current.
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/fsm/FSMState.h"
#include "framework/fsm/StateActionType.h"

namespace Corvane::Core::Runtime::FSM {

class FSM {
public:
    explicit FSM(std::string name);
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    // A new state, or null (with a warning) when id is taken.
    FSMState* AddState(int id);
    // Enters the state with that id; warns and changes nothing when there is none.
    void Start(int id);
    void ChangeToState(FSMState* state);
    // Follows the current state's transition for eventId; warns and stays when there is none.
    void SendEvent(int eventId);
    FSMState* ResolveTransition(int eventId) const;

    void Update(float dt);
    void Destroy(); // destroy hooks of the current state; the state stays current
    // Back to before Start: no current or previous state; states, transitions and actions stay.
    void Reset() { currentState = previousState = nullptr; }

    // Passes over a state without changing which state is current.
    void ExitState(FSMState* state);
    void EnterState(FSMState* state);
    void DoActionPass(FSMState* state, StateActionType type, float dt = 0);

    // Identifiers, 0 when there is no such state.
    int GetCurrentState() const;
    int GetPreviousState() const;
    FSMState* CurrentState() const { return currentState; }
    FSMState* PreviousState() const { return previousState; }
    const std::string& Name() const { return name; }
    // Asks the cache for link `link` of what Update reads: 0 the current state's pointer, then
    // through the current state (FSMState::AskAhead); each link reads only the ones before it.
    void AskAhead(int link) const;

private:
    std::string name;
    FSMState* currentState = nullptr;
    FSMState* previousState = nullptr;
    std::unordered_map<int, std::unique_ptr<FSMState>> stateMap;
};

} // namespace Corvane::Core::Runtime::FSM

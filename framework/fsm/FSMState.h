#pragma once
// A state of an FSM: an identifier, the actions called in the order they were added, and at most
// one target state per event identifier. States are created by FSM::AddState and owned by it.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Corvane::Core::Runtime::FSM {

class FSM;
class FSMAction;

class FSMState {
public:
    FSMState(int id, FSM* owner);
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    // Logs an error and keeps the old target when eventId already has one.
    void AddTransition(int eventId, FSMState* target);
    FSMState* GetTransition(int eventId) const; // null when there is none

    // A duplicate is refused with a warning; an action made for another state is added with a warning.
    void AddAction(FSMAction* action);
    // The list itself: actions added during a pass are reached by that pass.
    std::vector<FSMAction*>& GetActions() { return actions; }
    void ClearActions() { actions.clear(); } // keeps the storage, for actions made again

    void SendEvent(int eventId); // forwards to the owner machine
    int GetId() const { return id; }
    // Asks the cache for link `link` of what an update pass reads: 0 the action list, 1 its
    // entries, 2 the first action.
    void AskAhead(int link) const;
    FSM* GetOwner() const { return owner; }

private:
    int id;
    FSM* owner;
    std::unordered_map<int, FSMState*> transitionMap;
    std::vector<FSMAction*> actions;
};

} // namespace Corvane::Core::Runtime::FSM

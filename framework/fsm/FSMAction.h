#pragma once
// One piece of behaviour of a state. The constructor adds the action to its owner state, so an
// action belongs to a state from the moment it exists.
//
// Ownership: states only refer to their actions. Whoever builds the machine keeps the actions
// (usually beside the machine) and must keep them alive while the machine can still run a pass.
namespace Corvane::Core::Runtime::FSM {

class FSMState;

class FSMAction {
public:
    explicit FSMAction(FSMState* owner);
    virtual ~FSMAction() = default;
    FSMAction(const FSMAction&) = delete;
    FSMAction& operator=(const FSMAction&) = delete;

    virtual void OnEnter() {}
    virtual void OnUpdate(float dt) {}
    virtual void OnExit() {}
    virtual void OnDestroy() {}

    FSMState* GetOwner() const { return owner; }

protected:
    FSMState* owner;
};

} // namespace Corvane::Core::Runtime::FSM

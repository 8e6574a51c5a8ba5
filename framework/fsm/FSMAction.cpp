/*
 * Stores the owner, then registers with it, since AddAction reads GetOwner back.
 */
#include "framework/fsm/FSMAction.h"

#include "framework/fsm/FSMState.h"

namespace Corvane::Core::Runtime::FSM {

FSMAction::FSMAction(FSMState* owner) : owner(owner) {
    if (owner) owner->AddAction(this);
}

} // namespace Corvane::Core::Runtime::FSM

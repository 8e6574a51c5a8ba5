/*
 * Keeps one state's event table and its ordered list of actions. The machine reads both:
 * GetTransition answers its SendEvent, and its passes walk the list. Actions arrive through the
 * FSMAction constructor, which calls AddAction; the state holds plain pointers and deletes neither
 * actions nor targets.
 */
#include "framework/fsm/FSMState.h"

#include <algorithm>
#include <string>

#include "engine/core/Prefetch.h"
#include "engine/log/Log.h"
#include "framework/fsm/FSM.h"
#include "framework/fsm/FSMAction.h"
#include "framework/utils/TypeName.h"

namespace Corvane::Core::Runtime::FSM {

void FSMState::AskAhead(int link) const {
    if (link == 0) engine::PrefetchBytes(&actions);
    else if (actions.empty()) return;
    else if (link == 1) engine::PrefetchBytes(actions.data());
    else if (link == 2) engine::PrefetchBytes(actions.front());
}

FSMState::FSMState(int id, FSM* owner) : id(id), owner(owner) {}

void FSMState::AddTransition(int eventId, FSMState* target) {
    if (transitionMap.contains(eventId)) {
        engine::Log::Error("state " + std::to_string(id) + " already contains transition for " +
                           std::to_string(eventId));
        return;
    }
    // A null target is stored as given, and FSM::SendEvent then reports it as no transition.
    transitionMap.emplace(eventId, target);
}

FSMState* FSMState::GetTransition(int eventId) const {
    auto it = transitionMap.find(eventId);
    return it == transitionMap.end() ? nullptr : it->second;
}

void FSMState::AddAction(FSMAction* action) {
    if (!action) return;
    // An action listed twice would have its hooks run twice in a pass.
    if (std::find(actions.begin(), actions.end(), action) != actions.end()) {
        engine::Log::Warning("This state already contains " + Utils::TypeName::Of(*action));
        return;
    }
    if (action->GetOwner() != this) engine::Log::Warning("This state doesn't own " + Utils::TypeName::Of(*action));
    actions.push_back(action);
}

void FSMState::SendEvent(int eventId) { owner->SendEvent(eventId); }

} // namespace Corvane::Core::Runtime::FSM

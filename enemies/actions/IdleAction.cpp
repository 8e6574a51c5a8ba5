/*
 * Stops the agent before changing state, since Run's entry starts it.
 */
#include "enemies/actions/IdleAction.h"

#include "enemies/AIBehaviour.h"

void IdleAction::OnEnter() {
    StopAgent();
    if (Officer() && aiBehaviour) aiBehaviour->ChangeState(AiState::Run);
}

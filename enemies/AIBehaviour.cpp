/*
 * Steps the state machine while calculating and ends a life; once disposed, updates do nothing and
 * the state reads Idle.
 */
#include "enemies/AIBehaviour.h"

void AIBehaviour::Update(float dt) {
    if (isCalculating && fsm) fsm->Update(dt);
}

AiState AIBehaviour::GetCurrentState() const {
    return fsm ? static_cast<AiState>(fsm->GetCurrentState()) : AiState::Idle;
}

void AIBehaviour::Dispose() {
    aiController = nullptr;
    if (fsm) fsm->Destroy();
    fsm.reset();
    EndLife();
}

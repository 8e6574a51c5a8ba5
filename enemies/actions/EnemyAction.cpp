/*
 * Gives the state actions their shared links to zombie, agent and officer, each guarded against
 * null.
 */
#include "enemies/actions/EnemyAction.h"

#include "battle/GameController.h"
#include "enemies/EnemyBase.h"
#include "enemies/PathFinder.h"

EnemyAction::EnemyAction(Corvane::Core::Runtime::FSM::FSMState* owner, EnemyBase* aiController,
                         AIBehaviour* aiBehaviour)
    : FSMAction(owner), aiController(aiController), aiBehaviour(aiBehaviour) {}

// With both pointers null, a late StopAgent or StartAgent does nothing instead of reaching a
// zombie this action no longer serves.
void EnemyAction::OnDestroy() {
    aiController = nullptr;
    aiBehaviour = nullptr;
}

void EnemyAction::StopAgent() {
    if (aiController && aiController->Finder) aiController->Finder->SetMoving(false);
}

void EnemyAction::StartAgent() {
    if (aiController && aiController->Finder) aiController->Finder->SetMoving(true);
}

// Looked up anew at each call, so no action holds on to an officer.
PlayerBase* EnemyAction::Officer() const {
    GameController* controller = GameController::Instance();
    return controller ? controller->playerController() : nullptr;
}

/*
 * Changes only the animation; the agent's moving switch stays as it was.
 */
#include "enemies/actions/RelaxAction.h"

#include "enemies/EnemyBase.h"
#include "player/AnimatorParamerters.h"

void RelaxAction::OnEnter() {
    if (aiController) aiController->SetAnimation(AnimatorParamerters::EnemyIdle);
}

/*
 * Times the shield from the moment of entry and hands over to Run when it has lasted long enough.
 */
#include "enemies/actions/DefenseAction.h"

#include "enemies/AIBehaviour.h"
#include "enemies/EnemyBase.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "player/AnimatorParamerters.h"

void DefenseAction::OnEnter() {
    engine::Log::Info("Defense state");
    defenseTime = 0;
    // An entry while isDefening still holds restarts the time but not the animation.
    if (isDefening) return;
    StopAgent();
    isDefening = true;
    if (aiController) aiController->SetAnimation(AnimatorParamerters::EnemyDefense);
}

void DefenseAction::OnUpdate(float) {
    defenseTime += engine::Time::deltaTime();
    if (defenseTime > kShieldTime && aiBehaviour) aiBehaviour->ChangeState(AiState::Run);
}

void DefenseAction::OnExit() {
    engine::Log::Info("OnExit");
    defenseTime = 0;
    isDefening = false;
}

/*
 * Gives the zombie kinds two shared helpers: firing an animation trigger and picking a side spot
 * to walk to.
 */
#include "enemies/EnemyBase.h"

#include <glm/geometric.hpp>

#include "battle/GameController.h"
#include "enemies/AIBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "player/PlayerBase.h"

// Defined here because destroying aiBehaviour needs the full AIBehaviour type, which the header
// only declares.
EnemyBase::~EnemyBase() = default;

void EnemyBase::SetAnimation(int anim) {
    if (animator) animator->SetTrigger(anim);
}

Vec3 EnemyBase::RandomPositionTarget() {
    const int lane = engine::Random::Range(2, 12); // 2 .. 11
    const int step = engine::Random::Range(2, 5);  // 2 .. 4
    const Vec3 own = transform().position();
    PlayerBase* officer = GameController::Instance() ? GameController::Instance()->playerController() : nullptr;
    const Vec3 target = officer ? officer->transform().position() : own;
    // Level with or behind the officer, or already close: step nearer; far off: step back.
    const bool close = own.z <= target.z || glm::distance(own, target) <= distaceAttack;
    // With step 3, distaceAttack 5 and the officer at z 10 in the same lane, a zombie at z 20 gets
    // z 23 and one at z 12 gets z 9. With no officer the step is subtracted.
    return {static_cast<float>(lane), own.y, close ? own.z - step : own.z + step};
}

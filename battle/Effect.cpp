/*
 * Runs one life of a pooled effect: enabling it starts a timed routine that ends by handing the
 * object back to its pool, and disabling it stops the particles and wipes the trail.
 */
#include "battle/Effect.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/ObjectPool.h"
#include "core/GameManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"

// The wait is built once, so changing waitToDestroyTime after Awake does not alter it.
void Effect::Awake() { waitToDestroy = engine::Wait{waitToDestroyTime}; }

void Effect::OnEnable() {
    if (!seftDestroy) return;
    if (trail) trail->Clear();
    StartRoutine(WaitToDestroy());
}

void Effect::OnDisable() {
    if (particleSystem) {
        particleSystem->Stop(true, clearParticle ? engine::ParticleSystemStopBehavior::StopEmittingAndClear
                                                 : engine::ParticleSystemStopBehavior::StopEmitting);
    }
    if (trail) trail->Clear();
}

void Effect::SetInfo(Vec3 upDir) {
    // A zero vector has no direction to normalize, so the rotation stays as it was.
    if (glm::length(upDir) <= 0.0f) return;
    const glm::quat turn(glm::vec3(0, 1, 0), glm::normalize(upDir)); // the shortest turn from +y
    transform().SetRotation(turn);
}

engine::Routine Effect::WaitToDestroy() {
    co_await waitToDestroy;
    if (!clearParticle && particleSystem) {
        // Stop emitting but let the particles already out finish.
        particleSystem->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
        // With both defaults the effect lasts 1 + 1 = 2 seconds.
        co_await waitToClearEmit;
    }
    DestroyEffect();
}

void Effect::DestroyEffect() {
    transform().SetLocalScale(glm::vec3(1.0f));
    transform().SetParent(nullptr);
    GameManager::Instance()->objectPool->DestroyEffect(effectType, gameObject());
}

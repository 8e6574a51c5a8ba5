/*
 * Returns an object to its pool by means of two routines: Despawn waits and then hands the copy
 * back, while Check polls the sound and the particles and starts a Despawn without delay once
 * either has ended. Start and OnFastInstantiate both look for what to watch and start the
 * routines, and OnFastDestroy stops them. The handles crtDespawn and crtCheck let a restart
 * replace the routine before it.
 */
#include "framework/pool/FPUniversalDespawner.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "framework/pool/FastPool.h"
#include "framework/pool/FastPoolManager.h"
#include "framework/utils/WaitUtils.h"

namespace Corvane::Core::Runtime::Pool {

void FPUniversalDespawner::Start() {
    if (despawnDelayed) RestartDespawn(delay);
    FindWatched();
    if (needCheck) RestartCheck();
}

// A preloaded copy is taken out before its first frame, so taking it looks for what to watch too.
void FPUniversalDespawner::FindWatched() {
    if (despawnOnAudioSourceStop) {
        if (!sound) sound = GetComponent<engine::AudioSource>();
        // Only raised here, never lowered, so a flag set beforehand starts the polling too.
        needCheck = true;
    }
    if (despawnOnParticlesDead) {
        if (!particles) particles = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
        needCheck = true;
    }
}

void FPUniversalDespawner::OnFastInstantiate() {
    // Comes first because it may raise needCheck, which is read below.
    FindWatched();
    if (despawnDelayed) RestartDespawn(delay);
    if (needCheck) RestartCheck();
    if (despawnOnParticlesDead && resetParticleSystem) PlayParticles();
}

void FPUniversalDespawner::OnFastDestroy() {
    // A routine left over from this use could otherwise return the copy during its next one.
    StopAllRoutines();
    if (despawnOnParticlesDead && resetParticleSystem) ClearParticles();
}

void FPUniversalDespawner::RestartDespawn(float seconds) {
    StopRoutine(crtDespawn); // a copy taken out before its first frame would otherwise run two
    crtDespawn = StartRoutine(Despawn(seconds));
}

void FPUniversalDespawner::RestartCheck() {
    StopRoutine(crtCheck);
    crtCheck = StartRoutine(Check());
}

void FPUniversalDespawner::PlayParticles() {
    if (engine::ParticleSystem* system = particles.get()) system->Play(true);
}

void FPUniversalDespawner::ClearParticles() {
    if (engine::ParticleSystem* system = particles.get()) system->Clear(true);
}

bool FPUniversalDespawner::WatchedHasEnded() const {
    const engine::AudioSource* source = sound.get();
    // One of the two ending is enough. A missing source or system does not count as ended, so with
    // neither found the polling goes on.
    if (source && !source->isPlaying()) return true;
    const engine::ParticleSystem* system = particles.get();
    return system && !system->IsAlive(true);
}

engine::Routine FPUniversalDespawner::Despawn(float seconds) {
    co_await engine::Wait{seconds};
    // The return is decided from here on; a poll left running could start a second one.
    StopRoutine(crtCheck);
    if (!FastPoolManager::Instance()) {
        engine::Log::Error("FPUniversalDespawner: the FastPoolManager is missing or disabled, so the automatic "
                           "return to the pool cannot work for " + gameObject()->name());
        co_return;
    }
    FastPool* pool = targetPoolID != 0 ? FastPoolManager::GetPool(targetPoolID, gameObject())
                                       : FastPoolManager::GetPool(static_cast<const engine::Component*>(this));
    if (pool) pool->FastDestroy(gameObject());
}

engine::Routine FPUniversalDespawner::Check() {
    while (true) {
        co_await Utils::WaitUtils::Wait1Sec;
        if (WatchedHasEnded()) {
            // Also replaces a delayed return still waiting, so the copy goes back at the earlier
            // of the two moments.
            RestartDespawn(0.0f);
            co_return;
        }
    }
}

} // namespace Corvane::Core::Runtime::Pool

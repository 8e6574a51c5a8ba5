#pragma once
// Put on an object template so that its copies go back to their pool by themselves: after a delay
// (despawnDelayed), once the object's sound source has stopped (despawnOnAudioSourceStop), or once
// the particles of the object (and its children) have died
// (despawnOnParticlesDead; the first particle system on the object or below it), checked once a
// second. With resetParticleSystem the particles play again when the copy is taken and are
// cleared when it is put back.
//
// The despawner restarts when its copy is taken from the pool, so the pool must notify through the
// interface (PoolItemNotificationType::Interface). Its copies go back to the pool keyed by
// targetPoolID; 0 means the pool of the object's own template.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/pool/IFastPoolItem.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}

namespace Corvane::Core::Runtime::Pool {

class FPUniversalDespawner : public engine::Component, public IFastPoolItem {
public:
    int TargetPoolID() const { return targetPoolID; }
    void SetTargetPoolID(int id) { targetPoolID = id; }

    void OnFastInstantiate() override;
    void OnFastDestroy() override;

    int targetPoolID = 0;
    bool despawnDelayed = false;
    float delay = 0;             // seconds of game time
    bool despawnOnParticlesDead = false;
    bool resetParticleSystem = false;
    bool despawnOnAudioSourceStop = false;
    bool needCheck = false;

protected:
    void Start() override;

private:
    void FindWatched();
    void RestartDespawn(float seconds);
    void RestartCheck();
    void PlayParticles();
    void ClearParticles();
    bool WatchedHasEnded() const;
    engine::Routine Despawn(float seconds);
    engine::Routine Check();

    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::ParticleSystem> particles;
    engine::RoutineHandle crtDespawn;
    engine::RoutineHandle crtCheck;
};

} // namespace Corvane::Core::Runtime::Pool

#pragma once
// The root of a pooled visual effect. A self-returning effect goes back to its pool after
// waitToDestroyTime; one that keeps its particles (clearParticle false) first stops emitting and
// lives one second more so the last particles can fade. Whoever spawned it may scale and parent it:
// DestroyEffect undoes both, so an effect always leaves its pool at scale 1 and without a parent.
#include "core/Enums.h"
#include "core/MathTypes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class TrailRenderer;
}

class Effect : public engine::Component {
public:
    EffectType GetEffectType() const { return effectType; }
    // Turns the effect so that its up direction is upDir.
    virtual void SetInfo(Vec3 upDir);
    virtual engine::Routine WaitToDestroy();
    void DestroyEffect();

    engine::ParticleSystem* particleSystem = nullptr;
    bool clearParticle = false;
    EffectType effectType = EffectType::None;
    bool seftDestroy = true;
    float waitToDestroyTime = 1.0f; // seconds
    engine::Wait waitToDestroy{};
    engine::Wait waitToClearEmit{1.0f};
    engine::TrailRenderer* trail = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

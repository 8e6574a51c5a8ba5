#pragma once
// A particle emitter simulated in game time in its Update, with or without a window: lifetimes,
// IsAlive and particle counts are the same headless; only drawing needs a renderer.
//
// Contract (as the effects rely on it):
//   Play        starts emitting from the beginning of the duration; does nothing while already playing.
//   Stop        stops emitting; StopEmittingAndClear also removes the particles already out.
//   Clear       removes the particles, keeps the play state.
//   IsAlive     true while emitting or while any particle lives.
// The withChildren forms also act on every ParticleSystem below this object (inactive ones included).
// Enabling the component with playOnAwake set restarts it (an effect taken from its pool plays again).
// Particles are emitted along the object's +z axis (cone or hemisphere) in world space, so they stay
// where they were emitted when the emitter moves, and are sized by the object's scale.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleShape { Cone, Sphere, Hemisphere };
enum class ParticleBlend { Additive, Alpha };

struct ParticleBurst {
    float time = 0;   // seconds after Play
    int count = 10;
};

struct ParticleSettings {
    float duration = 1.0f;      // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = true;
    float lifetimeMin = 0.3f, lifetimeMax = 0.6f;
    float speedMin = 2.0f, speedMax = 5.0f;
    float sizeMin = 0.1f, sizeMax = 0.2f;
    float endSizeFactor = 1.0f;   // size multiplier at the end of a particle's life
    glm::vec4 startColor{1, 0.8f, 0.3f, 1};
    glm::vec4 endColor{1, 0.3f, 0.0f, 0};
    float gravity = 0.0f;         // multiples of 9.81 m/s^2 downward
    float drag = 0.0f;            // fraction of speed lost per second
    float rateOverTime = 0.0f;    // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f;      // degrees from +z
    float radius = 0.05f;         // emission radius around the origin
    int maxParticles = 256;
    ParticleBlend blend = ParticleBlend::Additive;
    float stretch = 0.0f;         // > 0 draws particles as streaks: length = speed * stretch
};

struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0, lifetime = 1;
    float size = 0.1f;
};

class ParticleSystem : public Component {
    friend HookAccess;

public:
    ParticleSystem() = default;
    // Takes room for the most particles the settings can have out at once, so that an effect's first
    // plays (a pooled copy's, mid-battle) reuse it instead of growing the list.
    explicit ParticleSystem(ParticleSettings settings) : main(std::move(settings)) { particles_.reserve(MostAlive(main)); }

    // The particles one play of `settings` can have alive at once (at full quality), at most its cap.
    static std::size_t MostAlive(const ParticleSettings& settings);

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; } // seconds into the current cycle

    // Advances the simulation by dt seconds (Update calls it with the frame's game time).
    void Simulate(float dt);

    ParticleSettings main;

protected:
    void OnEnable() override;
    void Update() override;

private:
    const std::vector<ParticleSystem*>& Family(bool withChildren) const;
    void PlaySelf();
    void Emit(int count);
    void EmitOverInterval(float from, float to, float dt);
    void Age(float dt);
    float Uniform(float a, float b);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
    float shareCarry_ = 0; // fractions of particles the quality share has held back
    std::minstd_rand rng_{0x5eed};
};

} // namespace engine

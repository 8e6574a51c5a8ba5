/*
 * Moves and ages a list of live particles and adds new ones from timed bursts and a steady rate.
 * Each step ages the old particles first and then emits for the part of the cycle that has passed,
 * so new ones aren't aged in the step that makes them. All emission goes through Emit, which
 * applies the quality share and the cap. Play, Stop, Clear and IsAlive gather the systems
 * concerned through Family and then work on each one's own state.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/RenderQuality.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// The systems of `object` and its descendants, inactive ones too, depth first (GetComponentsInChildren's order).
void CollectSystems(const GameObject* object, std::vector<ParticleSystem*>& out) {
    for (const auto& component : object->components())
        if (auto* p = dynamic_cast<ParticleSystem*>(component.get())) out.push_back(p);
    for (const Transform* child : object->transform().children()) CollectSystems(child->gameObject(), out);
}
} // namespace

const std::vector<ParticleSystem*>& ParticleSystem::Family(bool withChildren) const {
    // Effects play and stop on every shot: the list reuses its storage. Its users never ask again
    // while they walk it.
    static std::vector<ParticleSystem*> family;
    family.clear();
    auto* self = const_cast<ParticleSystem*>(this);
    if (withChildren) CollectSystems(gameObject(), family);
    // Without children the list is still empty here, so it becomes this system alone.
    if (std::find(family.begin(), family.end(), self) == family.end()) family.insert(family.begin(), self);
    return family;
}

std::size_t ParticleSystem::MostAlive(const ParticleSettings& s) {
    const std::size_t cap = static_cast<std::size_t>(std::max(1, s.maxParticles));
    const double duration = std::max(1e-3f, s.duration);
    // The added 1 leaves room for a fraction carried between steps. A rate of 20 over 1 second
    // with one burst of 10 makes 31; looping with lifetimes up to 0.6 counts two cycles, so 62.
    double perCycle = std::max(0.0f, s.rateOverTime) * duration + 1.0;
    for (const ParticleBurst& b : s.bursts) perCycle += std::max(0, b.count);
    // A looping system emits again each cycle while the particles of the cycles before still live.
    const double cycles = s.looping ? std::ceil(std::max(s.lifetimeMin, s.lifetimeMax) / duration) + 1.0 : 1.0;
    // Compared as doubles, so a huge product is cut to the cap before it becomes an integer.
    return static_cast<std::size_t>(std::min(double(cap), perCycle * cycles));
}

void ParticleSystem::Play(bool withChildren) {
    // PlaySelf and not Play(false), which would refill the shared list during this walk.
    for (ParticleSystem* p : Family(withChildren)) p->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    if (playing_) return;
    // Particles still out from an earlier play are kept; only the clock and the carried fractions
    // start over.
    playing_ = emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    shareCarry_ = 0;
    // Bursts at time 0 go out at once, so an effect shows on the frame it is spawned.
    for (const ParticleBurst& b : main.bursts)
        if (b.time <= 0.0f) Emit(b.count);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->playing_ = p->emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (const ParticleSystem* p : Family(withChildren))
        if (p->emitting_ || !p->particles_.empty()) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    if (!main.playOnAwake) return;
    particles_.clear();
    // Without this, PlaySelf would return at once for a system that was still playing when it was
    // disabled.
    playing_ = false;
    PlaySelf();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Runs even when emission is over, so the particles already out live to their end.
    Age(dt);
    if (!emitting_) return;
    const float from = time_;
    time_ += dt;
    EmitOverInterval(from, std::min(time_, main.duration), dt);
    if (time_ < main.duration) return;
    if (main.looping) {
        // With duration 1, a step from 0.9 to 1.2 wraps to 0.2. Bursts from 0 to 0.2 of the new
        // cycle go out here, because the next interval starts after 0.2. The lower limit avoids a
        // remainder by zero.
        time_ = std::fmod(time_, std::max(main.duration, 1e-3f));
        for (const ParticleBurst& b : main.bursts)
            if (b.time <= time_) Emit(b.count);
    } else {
        playing_ = emitting_ = false; // the cycle is over; live particles fade out on their own
    }
}

void ParticleSystem::EmitOverInterval(float from, float to, float dt) {
    // The start is excluded and the end included, so a burst on the border of two steps goes out
    // once, and those at time 0 are left to PlaySelf.
    for (const ParticleBurst& b : main.bursts)
        if (b.time > from && b.time <= to) Emit(b.count);
    if (main.rateOverTime <= 0) return;
    // At 20 per second and steps of 0.016 each adds 0.32: the fourth reaches 1.28, emits one
    // particle and keeps 0.28.
    rateCarry_ += main.rateOverTime * std::max(0.0f, to - from);
    const int n = static_cast<int>(rateCarry_);
    rateCarry_ -= float(n);
    Emit(n);
}

void ParticleSystem::Age(float dt) {
    const glm::vec3 gravity(0, -9.81f * main.gravity, 0);
    // Drag 2 over 0.1 seconds keeps 0.8 of the velocity. Below 0 the particles would turn round,
    // so a long step stops them instead.
    const float keep = std::max(0.0f, 1.0f - main.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in the move.
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

float ParticleSystem::Uniform(float a, float b) {
    // The distribution requires its lower bound first; sorting lets settings give the two in
    // either order.
    std::uniform_real_distribution<float> d(std::min(a, b), std::max(a, b));
    return d(rng_);
}

void ParticleSystem::Emit(int count) {
    // The quality setting thins every emission and the cap alike; a system that emits at all
    // keeps at least one particle, so "is alive" answers the same at every quality.
    const float share = std::clamp(RenderQuality::Current().particleShare, 0.0f, 1.0f);
    if (share < 1.0f && count > 0) {
        // At share 0.5 a burst of 3 gives 1.5: one goes out and 0.5 waits, so the next burst of 3
        // yields two.
        shareCarry_ += float(count) * share;
        count = std::max(particles_.empty() ? 1 : 0, static_cast<int>(shareCarry_));
        // When an empty system is granted its one particle from a carry of 0.25, the rest would be
        // -0.75; it is held at 0 so that later emissions owe nothing.
        shareCarry_ = std::max(0.0f, shareCarry_ - float(count));
    }
    const int cap = std::max(1, static_cast<int>(std::ceil(float(main.maxParticles) * share)));
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat rotation = t.rotation();
    const glm::vec3 s = t.lossyScale();
    // Sizes and speeds need one number, so the largest axis counts; its absolute value keeps a
    // mirrored object from giving negative sizes.
    const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    // Particles beyond the cap are dropped, not put off to a later step.
    for (int i = 0; i < count && int(particles_.size()) < cap; ++i) {
        glm::vec3 dir;
        if (main.shape == ParticleShape::Cone) {
            // The square root spreads particles evenly over the cone's cross-section instead of
            // crowding its axis: at 25 degrees, a draw of 0.25 gives 12.5, so a quarter of them
            // fall within half the angle.
            const float spread = glm::radians(main.coneAngle) * std::sqrt(Uniform(0, 1));
            const float around = Uniform(0, glm::two_pi<float>());
            dir = {std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around), std::cos(spread)};
        } else {
            // Equal slices of z cover equal areas of a sphere, so an even z gives even directions
            // without crowding the poles.
            const float z = main.shape == ParticleShape::Hemisphere ? Uniform(0, 1) : Uniform(-1, 1);
            const float around = Uniform(0, glm::two_pi<float>());
            const float r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {r * std::cos(around), r * std::sin(around), z};
        }
        dir = rotation * dir;
        Particle p;
        // Each particle starts `radius` out along its own direction, so it flies straight away
        // from the origin.
        p.position = origin + dir * main.radius * scale;
        p.velocity = dir * Uniform(main.speedMin, main.speedMax) * scale;
        p.lifetime = std::max(1e-3f, Uniform(main.lifetimeMin, main.lifetimeMax));
        p.size = Uniform(main.sizeMin, main.sizeMax) * scale;
        particles_.push_back(p);
    }
}

} // namespace engine

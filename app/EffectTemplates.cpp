// The effect templates: a particle burst each, with the lifetime a player would expect of it.
// Muzzle flashes vanish at once (their particles are cleared); blood, dust and the poison cloud
// stop emitting and let their last particles fade for a second.
#include <string>

#include "app/BattleTemplates.h"
#include "battle/Effect.h"
#include "battle/ObjectPool.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace app {
namespace {

// One row of the table below. The rows are filled by position, so a field added or moved here
// means editing each of them.
struct EffectLook {
    EffectType type;
    // Also used as the particle system's duration, so the effect and its emission end together.
    float lifetime;     // waitToDestroyTime, seconds
    // Besides being handed to the effect, this picks the short or the long particle lifetimes in
    // BuildEffect.
    bool clearParticle;
    int burst;
    glm::vec4 startColor, endColor;
    float speed, size, gravity, coneAngle;
    engine::ParticleBlend blend;
};

// Speed and size are upper limits. Spark's 6 and 0.08 become speeds from 3 to 6 and sizes from
// 0.056 to 0.08.
const EffectLook kLooks[] = {
    {EffectType::Spark, 0.08f, true, 8, {1, 0.9f, 0.5f, 1}, {1, 0.4f, 0.1f, 0}, 6, 0.08f, 0, 20, engine::ParticleBlend::Additive},
    {EffectType::Blood, 0.5f, false, 14, {0.6f, 0.02f, 0.02f, 1}, {0.3f, 0, 0, 0}, 3, 0.09f, 1.0f, 45, engine::ParticleBlend::Alpha},
    {EffectType::HitLand, 0.5f, false, 10, {0.55f, 0.5f, 0.42f, 1}, {0.5f, 0.45f, 0.4f, 0}, 2.5f, 0.12f, 0.6f, 35, engine::ParticleBlend::Alpha},
    {EffectType::Kick, 0.3f, false, 12, {1, 1, 0.9f, 1}, {1, 1, 1, 0}, 4, 0.1f, 0, 60, engine::ParticleBlend::Additive},
    {EffectType::Fx_muzz, 0.08f, true, 6, {1, 0.85f, 0.4f, 1}, {1, 0.3f, 0, 0}, 5, 0.1f, 0, 15, engine::ParticleBlend::Additive},
    {EffectType::fX_shortgun, 0.12f, true, 16, {1, 0.8f, 0.35f, 1}, {1, 0.25f, 0, 0}, 8, 0.12f, 0, 30, engine::ParticleBlend::Additive},
    {EffectType::BloodGreen, 0.5f, false, 14, {0.25f, 0.6f, 0.05f, 1}, {0.1f, 0.3f, 0, 0}, 3, 0.09f, 1.0f, 45, engine::ParticleBlend::Alpha},
    {EffectType::Poison_Explosion, 1.5f, false, 60, {0.4f, 0.85f, 0.2f, 0.9f}, {0.2f, 0.5f, 0.1f, 0}, 6, 0.6f, -0.1f, 80, engine::ParticleBlend::Alpha},
    {EffectType::FxTank, 0.25f, true, 10, {1, 1, 0.8f, 1}, {0.8f, 0.8f, 0.8f, 0}, 7, 0.05f, 0.5f, 40, engine::ParticleBlend::Additive},
};

// Builds a single object carrying both the effect and its particle system, and links the two so
// that the effect can control its particles.
engine::GameObject* BuildEffect(const EffectLook& look) {
    const std::string name(EnumName(look.type));
    engine::GameObject* root = engine::GameObject::Create(name);
    Effect* effect = root->AddComponent<Effect>();
    effect->effectType = look.type;
    effect->seftDestroy = true;
    effect->waitToDestroyTime = look.lifetime;
    effect->clearParticle = look.clearParticle;
    engine::ParticleSettings s;
    s.duration = look.lifetime;
    s.playOnAwake = true;
    // The whole burst is released at time zero, so the particle lifetimes alone decide how long
    // the last one is seen.
    s.bursts = {{0.0f, look.burst}};
    s.startColor = look.startColor;
    s.endColor = look.endColor;
    s.speedMin = look.speed * 0.5f;
    s.speedMax = look.speed;
    s.sizeMin = look.size * 0.7f;
    s.sizeMax = look.size;
    s.gravity = look.gravity;
    s.coneAngle = look.coneAngle;
    // Cleared effects get particles of 0.05 to 0.1 s, in keeping with their short display. The
    // others get 0.3 to 0.9 s: a Blood particle can outlive the effect's 0.5 s by 0.4 s, which is
    // the part seen fading.
    s.lifetimeMin = look.clearParticle ? 0.05f : 0.3f;
    s.lifetimeMax = look.clearParticle ? 0.1f : 0.9f;
    s.blend = look.blend;
    effect->particleSystem = root->AddComponent<engine::ParticleSystem>(s);
    return root;
}

} // namespace

void RegisterEffectTemplates(ObjectPool& pool) {
    // Starts from one empty prefab per effect type, so a type without a row in the table keeps an
    // empty entry and a repeated call leaves nothing stale.
    pool.effects.assign(EnumCount<EffectType>(), engine::Prefab{});
    for (const EffectLook& look : kLooks) {
        const std::string name(EnumName(look.type));
        engine::Templates::Register(name, [look] { return BuildEffect(look); });
        // The slot is the enum's value, not the row's position, so the table may be in any order.
        // The prefab refers to the template by name, which must be the very name registered above.
        pool.effects[static_cast<size_t>(EnumValue(look.type))] = engine::Prefab{name};
    }
}

} // namespace app

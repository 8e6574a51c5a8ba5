/*
 * Carries one shot from the trigger to its consequences. Fire() takes a round, lets ApplyHit()
 * cast along the laser line's sensor and deal the damage, announces the result as an event, and
 * then adds muzzle flash and sound. The round that empties the magazine also starts a routine that
 * reports it later. SetInfo() has to come first, since magazine size, damage and names are read
 * from the stats row.
 */
#include "player/Weapon.h"

#include <algorithm>

#include "battle/Effect.h"
#include "battle/GameController.h"
#include "battle/ObjectPool.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/SceneViewManager.h"
#include "core/events/AmmunitionOutEvent.h"
#include "core/events/ShotFiredEvent.h"
#include "enemies/AIBehaviour.h"
#include "enemies/EnemyBase.h"
#include "enemies/IHealth.h"
#include "engine/automation/Trace.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "player/LineRenderGun.h"
#include "player/PlayerBase.h"
#include "player/Sensor.h"
#include "sound/SoundController.h"

namespace {
// Null when there is no pool or the type is None, so callers that go on to scale or place the
// effect test the result.
Effect* SpawnEffect(EffectType type, Vec3 at) {
    ObjectPool* pool = GameManager::Instance()->objectPool;
    return pool && type != EffectType::None ? pool->InstantiateEffect(type, at) : nullptr;
}
} // namespace

FireType Weapon::GetFireType() {
    // Content validation guarantees the name parses; a stray one reads as None and fires nothing.
    return ParseEnum<FireType>(data.FireType).value_or(FireType::None);
}

void Weapon::SetInfo(const RawWeapon& row) {
    data = row;
    // A new row also means a full magazine. If the type's name does not parse, the row and the
    // rounds are still taken and weaponType keeps its former value.
    ammunitionCurrent = data.AmmunitionCount;
    if (auto parsed = ParseEnum<WeaponType>(data.WeaponType)) weaponType = *parsed;
    else engine::Log::Error("Unknown weapon type \"" + data.WeaponType + "\"");
}

EffectType Weapon::GetFireEffect() const {
    return weaponType == WeaponType::Remington870 ? EffectType::fX_shortgun : EffectType::Spark;
}

EffectType Weapon::GetBloodEffect(const EnemyBase* enemy) {
    if (!enemy) return EffectType::None;
    return enemy->enemyType == EnemyType::Zombie4 ? EffectType::BloodGreen : EffectType::Blood;
}

void Weapon::Fire() {
    // Stops at 0: a magazine of 30 goes to 29, and 1 goes to 0. The clamp needs a total that is
    // not negative.
    ammunitionCurrent = std::clamp(ammunitionCurrent - 1, 0, GetAmmunitionTotal());
    engine::Trace::Add("shot", "%s %d", data.WeaponType.c_str(), ammunitionCurrent);
    // The hit is settled before the event is raised, because the event carries its result.
    const bool hitZombie = ApplyHit();
    Corvane::Core::Runtime::EventManager::EventManager::Instance().Raise(ShotFiredEvent(hitZombie));
    GameController* controller = GameController::Instance();
    PlayerBase* officer = controller ? controller->playerController() : nullptr;
    // Tested after damage and event, so a dead officer's shot still counts but gets no flash, no
    // sound and no empty-magazine notice.
    if (officer && officer->CheckPlayerIsDie()) return;
    if (ammunitionCurrent <= 0) StartRoutine(IeRaiseAmmunitionOutEvent());
    SetFxFire();
    if (SoundController* sound = SoundController::Instance())
        sound->PlayOneShotEffect(weaponType, WeaponSoundType::Fire, 1.0f);
}

bool Weapon::ApplyHit() {
    // Uses Scan() and not the once-per-frame answer: the shot needs the line as it lies now, even
    // if the laser or marker was drawn earlier in the frame.
    if (!lineGun || !lineGun->sensor || !lineGun->sensor->Scan()) return false;
    const engine::RaycastHit& h = lineGun->sensor->info;
    engine::Transform* hitTransform = h.transform();
    if (!hitTransform) return false;
    engine::GameObject* hitObject = hitTransform->gameObject();
    // The struck collider may be a part deep in the zombie's hierarchy, so the enemy is sought at
    // the root, while the health below is sought on the struck part itself.
    EnemyBase* enemy = hitTransform->root()->gameObject()->GetComponent<EnemyBase>();
    if (IHealth* health = hitObject->GetComponent<IHealth>()) {
        engine::Trace::Add("hit", "%s %.3f %.3f %.3f", hitObject->name().c_str(), h.point.x, h.point.y, h.point.z);
        const float scaled = GameManager::Instance()->gameConfig.dataWeaponX * static_cast<float>(data.Damage);
        // The cast drops the fraction: a damage of 15 with a multiplier of 1.5 makes 22.5 and
        // deals 22.
        health->TakeDamage(static_cast<int>(scaled));
        if (Effect* blood = SpawnEffect(GetBloodEffect(enemy), h.point))
            blood->transform().SetLocalScale(Vec3(kBloodScale));
        // Something with health but no enemy at its root takes the damage, sheds no blood and does
        // not count as a zombie hit.
        return enemy != nullptr;
    }
    if (hitObject->layer() == Layers::Land) {
        engine::Trace::Add("ground", "%.3f %.3f", h.point.x, h.point.z);
        SpawnEffect(EffectType::HitLand, h.point);
    } else if (hitObject->layer() == Layers::Enemy3NoDamage) {
        engine::Trace::Add("armour", "%.3f %.3f %.3f", h.point.x, h.point.y, h.point.z);
        if (Effect* fx = SpawnEffect(EffectType::FxTank, h.point))
            fx->transform().SetLocalScale(fx->transform().localScale() * 2.0f);
        // In the testing room armour shows its effect and counts as a hit, but the zombie's
        // behaviour is left alone.
        if (SceneViewManager::Instance()->sceneView == SceneViewType::RoomTesting) return true;
        // Only a living enemy that has a behaviour is sent into defence; a dead one must not be
        // given a new state.
        if (enemy && !enemy->CheckEnemyDie() && enemy->AiBehaviour()) enemy->AiBehaviour()->ChangeState(AiState::Defense);
        return true;
    }
    return false;
}

void Weapon::SetFxFire() {
    engine::Transform* muzzle = lineGun ? lineGun->GetStartPointTrans() : nullptr;
    if (!muzzle) return;
    Effect* flash = SpawnEffect(GetFireEffect(), muzzle->position());
    if (!flash) return;
    engine::Transform& t = flash->transform();
    t.SetLocalScale(Vec3(1.0f));
    t.SetPositionAndRotation(muzzle->position(), muzzle->rotation());
    // Hung beside the laser line once its pose is set, so the flash moves along with the gun while
    // it plays.
    t.SetParent(lineGun->transform().parent(), true);
}

engine::Routine Weapon::IeRaiseAmmunitionOutEvent() {
    // Runs apart from Fire(), which returns at once; listeners hear of the empty magazine only
    // after this wait.
    co_await engine::Wait{kAmmunitionOutDelay};
    Corvane::Core::Runtime::EventManager::EventManager::Instance().Raise(AmmunitionOutEvent());
}

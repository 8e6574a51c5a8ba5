/*
 * Serves each spawn request by turning a kind into an index into one of the template lists and
 * going to the pool of the template found there. The public methods only choose the list, the
 * warm-up count and the name for the log; Take and Return do the work, and both reach the pool
 * through PoolOf. No pool is remembered here: FastPoolManager is asked again on every call. The
 * mesh cut alone goes round the pools.
 */
#include "battle/ObjectPool.h"

#include <string>

#include "battle/Effect.h"
#include "battle/MapController.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "enemies/EnemyBase.h"
#include "framework/pool/FastPool.h"
#include "framework/pool/FastPoolManager.h"
#include "player/PlayerBase.h"

using Corvane::Core::Runtime::Pool::FastPool;
using Corvane::Core::Runtime::Pool::FastPoolManager;

namespace {

// The pool of list[kind], or null (logged) when the catalogue has no template for it.
template <class E>
FastPool* PoolOf(const std::vector<engine::Prefab>& list, E kind, int warmUp, const char* listName) {
    // A negative enumeration value would wrap to a huge size_t, so the single comparison below
    // turns it away along with values past the end.
    const auto index = static_cast<size_t>(EnumValue(kind));
    if (index >= list.size()) {
        engine::Log::Error(std::string("ObjectPool: no template in '") + listName + "' for " +
                           std::string(EnumName(kind)) + " (index " + std::to_string(index) + ")");
        return nullptr;
    }
    return FastPoolManager::GetPool(list[index], warmUp);
}

// Callers must test the result: it is null when the kind has no pool or the pool hands out
// nothing.
template <class T, class E>
T* Take(const std::vector<engine::Prefab>& list, E kind, int warmUp, const char* listName, Vec3 position) {
    FastPool* pool = PoolOf(list, kind, warmUp, listName);
    if (!pool) return nullptr;
    // glm's quaternion constructor takes w first, so this is the identity: a copy comes out
    // unturned, and a map gets its angle later from MapController::PlaceAt.
    engine::GameObject* made = pool->FastInstantiate(position, glm::quat(1, 0, 0, 0));
    return made ? made->GetComponent<T>() : nullptr;
}

// The pool is found from the kind, not from the object, so the kind must be the one the object was
// taken with. A null object is dropped before the lookup, which would otherwise create a pool or
// log an error for nothing.
template <class E>
void Return(const std::vector<engine::Prefab>& list, E kind, int warmUp, const char* listName,
            engine::GameObject* go) {
    if (!go) return;
    if (FastPool* pool = PoolOf(list, kind, warmUp, listName)) pool->FastDestroy(go);
}

} // namespace

Effect* ObjectPool::InstantiateEffect(EffectType effectType, Vec3 position) {
    return Take<Effect>(effects, effectType, kEffectWarmUp, "effects", position);
}
void ObjectPool::PrepareEffect(EffectType effectType) {
    // The same test as in PoolOf, made first and extended to empty entries, so that preparing a
    // kind without a template is silently skipped instead of logged as an error.
    const auto index = static_cast<size_t>(EnumValue(effectType));
    if (index < effects.size() && effects[index].valid()) PoolOf(effects, effectType, kEffectWarmUp, "effects");
}
void ObjectPool::DestroyEffect(EffectType effectType, engine::GameObject* go) {
    Return(effects, effectType, kEffectWarmUp, "effects", go);
}
PlayerBase* ObjectPool::InstantiatePlayer(PlayerType playerType, Vec3 position) {
    return Take<PlayerBase>(players, playerType, kPlayerWarmUp, "players", position);
}
void ObjectPool::DestroyPlayer(PlayerType playerType, engine::GameObject* go) {
    Return(players, playerType, kPlayerWarmUp, "players", go);
}
EnemyBase* ObjectPool::InstantiateEnemy(EnemyType enemyType, Vec3 position) {
    return Take<EnemyBase>(zombies, enemyType, kEnemyWarmUp, "zombies", position);
}
void ObjectPool::DestroyEnemy(EnemyType enemyType, engine::GameObject* go) {
    Return(zombies, enemyType, kEnemyWarmUp, "zombies", go);
}
// Asking is not passive: the first call for a kind makes its pool. A kind outside the list logs an
// error and counts as 0.
int ObjectPool::CachedEnemies(EnemyType enemyType) {
    FastPool* pool = PoolOf(zombies, enemyType, kEnemyWarmUp, "zombies");
    return pool ? pool->Cached() : 0;
}
void ObjectPool::PreloadEnemies(EnemyType enemyType, int count) {
    if (FastPool* pool = PoolOf(zombies, enemyType, kEnemyWarmUp, "zombies")) pool->Preload(count);
}
MapController* ObjectPool::InstantiateMap(MapType mapType, Vec3 position) {
    return Take<MapController>(maps, mapType, kMapWarmUp, "maps", position);
}
void ObjectPool::DestroyMap(MapType mapType, engine::GameObject* go) {
    Return(maps, mapType, kMapWarmUp, "maps", go);
}

// The copy belongs to no pool, so none of the Destroy methods here takes it back. The turn carries
// +Z onto +X.
engine::GameObject* ObjectPool::InstantiateMeshCut(Vec3 position) {
    if (!navCutTemplate) return nullptr;
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    return engine::Templates::Instantiate(navCutTemplate, position, turn);
}

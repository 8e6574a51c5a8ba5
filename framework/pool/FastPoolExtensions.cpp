/*
 * Each call first resolves a pool through the manager's GetPool, which creates a missing one, and
 * then passes the request to that pool. Takes return null when no pool can be had, and returns
 * then leave the object untouched. No state is kept here.
 */
#include "framework/pool/FastPoolExtensions.h"

#include "framework/pool/FastPool.h"
#include "framework/pool/FastPoolManager.h"

namespace Corvane::Core::Runtime::Pool {

// On first use the lookup preloads five copies; this take pops one and leaves four cached.
engine::GameObject* FastPoolExtensions::FastInstantiate(const engine::Prefab& sourceTemplate, engine::Transform* parent) {
    FastPool* pool = FastPoolManager::GetPool(sourceTemplate);
    return pool ? pool->FastInstantiate(parent) : nullptr;
}

engine::GameObject* FastPoolExtensions::FastInstantiate(const engine::Prefab& sourceTemplate, const glm::vec3& position,
                                                        const glm::quat& rotation, engine::Transform* parent) {
    FastPool* pool = FastPoolManager::GetPool(sourceTemplate);
    return pool ? pool->FastInstantiate(position, rotation, parent) : nullptr;
}

// An existing pool under poolID is used whatever template it was built from; sourceTemplate
// matters only when the pool must be created. Such a pool starts with no preload, so its first
// take builds a copy.
engine::GameObject* FastPoolExtensions::FastInstantiate(const engine::Prefab& sourceTemplate, int poolID,
                                                        engine::Transform* parent) {
    FastPool* pool = FastPoolManager::GetPool(poolID, sourceTemplate);
    return pool ? pool->FastInstantiate(parent) : nullptr;
}

engine::GameObject* FastPoolExtensions::FastInstantiate(const engine::Prefab& sourceTemplate, int poolID,
                                                        const glm::vec3& position, const glm::quat& rotation,
                                                        engine::Transform* parent) {
    FastPool* pool = FastPoolManager::GetPool(poolID, sourceTemplate);
    return pool ? pool->FastInstantiate(position, rotation, parent) : nullptr;
}

// The template alone picks the pool, and nothing checks that the object came from it, so pass the
// template it was taken with.
void FastPoolExtensions::FastDestroy(engine::GameObject* object, const engine::Prefab& sourceTemplate) {
    FastDestroy(object, FastPoolManager::GetPool(sourceTemplate));
}

void FastPoolExtensions::FastDestroy(engine::GameObject* object, const engine::Component* templateComponent) {
    FastDestroy(object, FastPoolManager::GetPool(templateComponent));
}

void FastPoolExtensions::FastDestroy(engine::GameObject* object, FastPool* pool) {
    if (pool) pool->FastDestroy(object);
}

void FastPoolExtensions::FastDestroy(engine::GameObject* object, int poolID) {
    FastDestroy(object, FastPoolManager::GetPool(poolID, object));
}

} // namespace Corvane::Core::Runtime::Pool

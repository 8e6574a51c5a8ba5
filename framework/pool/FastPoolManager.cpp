/*
 * Keeps a dictionary of shared pools behind one registered manager. Awake registers the instance
 * and initialises the configured pools; the static calls then go through Require, look up a key
 * with Find and, on a miss, build a pool that Add stores. A pool's key is its ID, either given by
 * the caller or computed from the template's name. Removed pools move to a second list, so raw
 * pointers given out earlier keep working.
 */
#include "framework/pool/FastPoolManager.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace Corvane::Core::Runtime::Pool {
namespace {
constexpr int kLookupPreload = 5; // copies warmed when a lookup creates a template's pool
}

void FastPoolManager::Awake() {
    // Phase 1: register, unless another manager already is.
    if (instance) {
        engine::Log::Error("You cannot have more than one instance of FastPoolManager in the scene!");
        // Dropped before Init, so the rejected manager builds no warm sources or preloaded copies.
        predefinedPools.clear();
        return;
    }
    // Set before the pools are initialised, so static calls made while their copies are being
    // built already find this manager.
    instance = this;
    curTransform = &transform();
    pools.clear();
    // Phase 2: the pools configured ahead of time.
    for (auto& pool : predefinedPools) {
        // Init has to come before the duplicate check because it assigns the ID compared there. Of
        // two pools with the same ID, the earlier in the list is kept.
        if (!pool || !pool->Init(curTransform)) continue;
        if (pools.contains(pool->ID())) {
            engine::Log::Error("FastPoolManager has a several pools with the same ID. Please make sure that all "
                               "your pools have unique IDs");
            continue;
        }
        pools.emplace(pool->ID(), pool);
    }
    // Phase 3: they are the dictionary's now.
    predefinedPools.clear();
}

void FastPoolManager::OnDestroy() {
    // A manager turned away in Awake also ends up here and must not unregister the active one.
    if (instance.get() == this) instance.reset();
}

FastPoolManager* FastPoolManager::Require() {
    FastPoolManager* manager = instance.get();
    if (!manager) engine::Log::Error("There is no FastPoolManager in the scene: no pool can be created or found.");
    return manager;
}

FastPool* FastPoolManager::Find(int id) const {
    auto it = pools.find(id);
    return it == pools.end() ? nullptr : it->second.get();
}

// The caller must have found the key free: emplace keeps an existing entry and would discard the
// new pool, leaving the returned pointer dangling.
FastPool* FastPoolManager::Add(std::shared_ptr<FastPool> pool) {
    if (!pool->IsValid()) return nullptr;
    // Taken first, since the shared pointer is empty once it has been moved into the map.
    FastPool* raw = pool.get();
    pools.emplace(pool->ID(), std::move(pool));
    return raw;
}

FastPool* FastPoolManager::CreatePool(const engine::Prefab& sourceTemplate, bool warmOnLoad, int preloadCount,
                                      int capacity) {
    if (!sourceTemplate.valid()) {
        engine::Log::Error("Creating pool with null object");
        return nullptr;
    }
    FastPoolManager* manager = Require();
    if (!manager) return nullptr;
    // The pool's constructor computes the same TemplateID, so the key tested here is the one Add
    // stores under. A hit ignores the warm, preload and capacity arguments.
    if (FastPool* existing = manager->Find(FastPool::TemplateID(sourceTemplate))) return existing;
    return manager->Add(
        std::make_shared<FastPool>(sourceTemplate, manager->curTransform, warmOnLoad, preloadCount, capacity));
}

FastPool* FastPoolManager::CreatePool(int id, const engine::Prefab& sourceTemplate, bool warmOnLoad, int preloadCount,
                                      int capacity) {
    if (!sourceTemplate.valid()) {
        engine::Log::Error("Creating pool with null object");
        return nullptr;
    }
    FastPoolManager* manager = Require();
    if (!manager) return nullptr;
    if (FastPool* existing = manager->Find(id)) return existing;
    return manager->Add(
        std::make_shared<FastPool>(id, sourceTemplate, manager->curTransform, warmOnLoad, preloadCount, capacity));
}

FastPool* FastPoolManager::GetPool(const engine::Prefab& sourceTemplate) { return GetPool(sourceTemplate, kLookupPreload); }

FastPool* FastPoolManager::GetPool(const engine::Prefab& sourceTemplate, int preloadCount) {
    if (!sourceTemplate.valid()) {
        engine::Log::Error("Trying to get pool for null object");
        return nullptr;
    }
    FastPoolManager* manager = Require();
    if (!manager) return nullptr;
    if (FastPool* existing = manager->Find(FastPool::TemplateID(sourceTemplate))) return existing;
    return CreatePool(sourceTemplate, true, preloadCount, 0);
}

FastPool* FastPoolManager::GetPool(const engine::Component* component) {
    return GetPool(TemplateOf(component ? component->gameObject() : nullptr), 0);
}

FastPool* FastPoolManager::GetPool(int id, const engine::Prefab& sourceTemplate) {
    FastPoolManager* manager = Require();
    if (!manager) return nullptr;
    // Looked up before the template is checked, so a known id works even when the template is
    // invalid, as when an object without one is returned by id.
    if (FastPool* existing = manager->Find(id)) return existing;
    if (!sourceTemplate.valid()) {
        engine::Log::Error("Trying to get pool for null object");
        return nullptr;
    }
    return CreatePool(id, sourceTemplate, true, 0, 0);
}

FastPool* FastPoolManager::GetPool(int id, const engine::GameObject* sceneObject) {
    return GetPool(id, TemplateOf(sceneObject));
}

void FastPoolManager::DestroyPool(FastPool* pool) {
    FastPoolManager* manager = Require();
    if (!manager || !pool) return;
    // Only cached copies are destroyed; those in use stay in the scene.
    pool->ClearCache();
    for (auto it = manager->pools.begin(); it != manager->pools.end(); ++it) {
        if (it->second.get() != pool) continue;
        manager->retired.push_back(std::move(it->second));
        manager->pools.erase(it);
        // The erase invalidated the iterator, so the loop must end here.
        return;
    }
}

engine::Routine FastPoolManager::CoDestroyPoolSlowly() {
    FastPoolManager* manager = Require();
    if (!manager) co_return;
    std::vector<std::shared_ptr<FastPool>> snapshot; // pools created meanwhile wait for the next call
    // The dictionary can change while the routine is suspended, so it walks its own shared
    // pointers. Each cached copy takes one end of frame: two pools with three copies each need
    // six.
    for (const auto& [id, pool] : manager->pools) snapshot.push_back(pool);
    for (const auto& pool : snapshot) co_await pool->CoClearCache();
}

engine::Prefab FastPoolManager::TemplateOf(const engine::GameObject* sceneObject) {
    if (!sceneObject || !sceneObject->IsAlive()) return {};
    // Rebuilt from the name alone, which is enough to reach the same pool because TemplateID
    // hashes only the name.
    return engine::Prefab{sceneObject->templateName()};
}

} // namespace Corvane::Core::Runtime::Pool

#pragma once
// The scene component that owns every FastPool, keyed by ID, and finds or creates a template's pool
// on demand. One per scene: a second manager logs an error and stays out of the way.
//
// All operations are static and work on the registered instance; without one they log an error
// and return nothing. Pools live as long as the manager (a destroyed pool is retired, not freed,
// so pointers to it and a running slow clear stay valid).
#include <map>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Templates.h"
#include "framework/pool/FastPool.h"

namespace Corvane::Core::Runtime::Pool {

class FastPoolManager : public engine::Component {
public:
    static FastPoolManager* Instance() { return instance.get(); }

    // Keyed by the template's identifier (or by id); an existing pool is returned as it is.
    static FastPool* CreatePool(const engine::Prefab& sourceTemplate, bool warmOnLoad, int preloadCount, int capacity);
    static FastPool* CreatePool(int id, const engine::Prefab& sourceTemplate, bool warmOnLoad, int preloadCount,
                                int capacity);
    // For the template the component's scene object was made from; null for a null component.
    template <class T>
    static FastPool* CreatePoolC(T* component, bool warmOnLoad, int preloadCount, int capacity) {
        if (!component) return nullptr;
        return CreatePool(TemplateOf(component->gameObject()), warmOnLoad, preloadCount, capacity);
    }

    // Found or created (warm, unlimited): preload 5 unless given.
    static FastPool* GetPool(const engine::Prefab& sourceTemplate);
    static FastPool* GetPool(const engine::Prefab& sourceTemplate, int preloadCount);
    // The pool of the template the component's scene object was made from, created with preload 0.
    static FastPool* GetPool(const engine::Component* component);
    // The pool with key id, created with that id and template (warm, preload 0, unlimited).
    static FastPool* GetPool(int id, const engine::Prefab& sourceTemplate);
    static FastPool* GetPool(int id, const engine::GameObject* sceneObject);

    // Clears the pool's cache and removes it from the dictionary.
    static void DestroyPool(FastPool* pool);
    // Routine: each pool's CoClearCache in turn, to its end; the pools stay registered.
    static engine::Routine CoDestroyPoolSlowly();

    // The template a scene object was built from (empty for objects not made from a template).
    static engine::Prefab TemplateOf(const engine::GameObject* sceneObject);

    const std::map<int, std::shared_ptr<FastPool>>& Pools() const { return pools; }

    // Pools configured before the manager wakes; initialised and registered by Awake, then emptied.
    std::vector<std::shared_ptr<FastPool>> predefinedPools;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static FastPoolManager* Require();
    FastPool* Find(int id) const;
    FastPool* Add(std::shared_ptr<FastPool> pool);

    static inline engine::Ref<FastPoolManager> instance;
    std::map<int, std::shared_ptr<FastPool>> pools;
    std::vector<std::shared_ptr<FastPool>> retired;
    engine::Transform* curTransform = nullptr;
};

} // namespace Corvane::Core::Runtime::Pool

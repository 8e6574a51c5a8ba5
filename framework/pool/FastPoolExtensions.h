#pragma once
// Shortcuts that find a template's pool through FastPoolManager::GetPool and use it. Nothing in the
// game calls them; they keep call sites short where a template is at hand.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace Corvane::Core::Runtime::Pool {

class FastPool;

class FastPoolExtensions {
public:
    static engine::GameObject* FastInstantiate(const engine::Prefab& sourceTemplate, engine::Transform* parent = nullptr);
    static engine::GameObject* FastInstantiate(const engine::Prefab& sourceTemplate, const glm::vec3& position,
                                               const glm::quat& rotation, engine::Transform* parent = nullptr);
    // With the pool keyed by poolID (created from sourceTemplate when missing).
    static engine::GameObject* FastInstantiate(const engine::Prefab& sourceTemplate, int poolID,
                                               engine::Transform* parent = nullptr);
    static engine::GameObject* FastInstantiate(const engine::Prefab& sourceTemplate, int poolID,
                                               const glm::vec3& position, const glm::quat& rotation,
                                               engine::Transform* parent = nullptr);

    // Return object to the pool of a template, of a component's template, to a given pool, or to
    // the pool keyed by poolID (created from the object's own template when missing).
    static void FastDestroy(engine::GameObject* object, const engine::Prefab& sourceTemplate);
    static void FastDestroy(engine::GameObject* object, const engine::Component* templateComponent);
    static void FastDestroy(engine::GameObject* object, FastPool* pool);
    static void FastDestroy(engine::GameObject* object, int poolID);
};

} // namespace Corvane::Core::Runtime::Pool

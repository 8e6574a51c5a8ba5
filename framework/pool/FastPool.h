#pragma once
// A pool of copies of one object template: a last-in-first-out stack of deactivated copies, filled
// ahead of time (PreloadCount) and on return, with an optional bound (Capacity, 0 = unlimited).
// A pool always hands out an object: when the stack is empty it makes a new copy.
//
// Warm sources: with WarmOnLoad the pool first builds an inactive copy of the template named
// "<template>_SceneSource" under the manager, and copies are then made as copies of that inactive
// object: they start inactive, are placed, and are activated only by the pool. (The engine cannot
// clone arbitrary components, so a copy is rebuilt by the template's builder; the scene source is
// never modified, so the result is the same.)
//
// Only copies taken from the stack are notified on the way out; every returned copy is notified.
// Copies in the stack must not be destroyed by hand: a destroyed entry is skipped with a warning.
// Returning a copy that is already in the stack is ignored with a warning.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Templates.h"
#include "framework/pool/PoolItemNotificationType.h"

namespace Corvane::Core::Runtime::Pool {

class FastPool {
public:
    // A pool configured through its fields; the manager calls Init.
    FastPool() = default;
    FastPool(engine::Prefab sourceTemplate, engine::Transform* rootTransform, bool warmOnLoad, int preloadCount,
             int capacity);
    // Keyed by id instead of the template's identifier.
    FastPool(int id, engine::Prefab sourceTemplate, engine::Transform* rootTransform, bool warmOnLoad,
             int preloadCount, int capacity);
    FastPool(const FastPool&) = delete;
    FastPool& operator=(const FastPool&) = delete;

    // Builds the warm source and the preloaded copies. False (with an error) without a template.
    bool Init(engine::Transform* rootTransform);

    // A copy at the given local position and rotation, under parent (keeping those local values).
    engine::GameObject* FastInstantiate(const glm::vec3& position, const glm::quat& rotation,
                                        engine::Transform* parent = nullptr);
    engine::GameObject* FastInstantiate(engine::Transform* parent = nullptr);
    template <class T>
    T* FastInstantiate(const glm::vec3& position, const glm::quat& rotation, engine::Transform* parent = nullptr) {
        engine::GameObject* made = FastInstantiate(position, rotation, parent);
        return made ? made->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* FastInstantiate(engine::Transform* parent = nullptr) {
        engine::GameObject* made = FastInstantiate(parent);
        return made ? made->GetComponent<T>() : nullptr;
    }

    // Puts the object back (or destroys it at the end of the frame when the stack is full).
    void FastDestroy(engine::GameObject* sceneObject);
    template <class T>
    void FastDestroy(T* component) {
        FastDestroy(component ? component->gameObject() : nullptr);
    }

    // Makes `count` more copies and puts them straight into the stack, as the preload does: a pool
    // filled ahead of a rush hands out copies instead of building them in the middle of play.
    void Preload(int count);

    // Destroys every cached copy now, or one per frame (at the end of each frame) as a routine.
    void ClearCache();
    engine::Routine CoClearCache();

    // The identifier of a template: stable for its name, never negative.
    static int TemplateID(const engine::Prefab& sourceTemplate);

    // What the pool holds and has needed (read by the soak between battles). A copy the pool made
    // is in use from its take to its return; it stops counting when it is destroyed.
    struct Usage {
        int size = 0;           // live copies it holds or handed out (cached + inUse)
        int cached = 0;
        int inUse = 0;
        int peakInUse = 0;      // the most in use at once since the last ResetPeak
        int peakInUseEver = 0;  // the same since the pool was made
        int reserved = 0;       // the most copies it held once filled ahead of need (preload, fills)
        int objects = 0;        // scene objects in the copies' hierarchies and the warm source's
        int components = 0;     // their components
        int largestCopy = 0;    // scene objects in the largest of those hierarchies
    };
    Usage GetUsage() const;
    // Starts a new span for peakInUse (at a battle's start), from the copies in use now.
    void ResetPeak();

    int ID() const { return id; }
    bool IsValid() const { return isValid; }
    const std::string& Name() const { return name; }   // the source's name
    int Cached() const { return static_cast<int>(cache.size()); }
    engine::GameObject* SceneSource() const { return sceneSource.get(); }

    // Configuration, read by Init.
    engine::Prefab sourcePrefab;
    int Capacity = 0;
    int PreloadCount = 0;
    PoolItemNotificationType NotificationType = PoolItemNotificationType::None;
    bool WarmOnLoad = true;
    bool ParentOnCache = false;
    bool useCustomID = false;
    int customID = -1;

private:
    engine::GameObject* MakeCopy(const glm::vec3& position, const glm::quat& rotation, engine::Transform* parent,
                                 bool inactive, const std::string& rename = {});
    void Notify(engine::GameObject* object, bool takenOut) const;
    bool IsCached(const engine::GameObject* sceneObject) const;
    engine::Transform* ParentTransform() const;
    void NotePeak();

    // Every copy made, so what is in use can be counted; destroyed ones are dropped as copies are made.
    std::vector<engine::Ref<engine::GameObject>> copies;
    int inUse = 0;
    int peakInUse = 0;
    int peakInUseEver = 0;
    int reserved = 0;
    bool taking = false;  // a copy is being made for a take, not to fill the pool

    int id = 0;
    bool isValid = false;
    std::string name;
    int cached_internal = 0;
    std::vector<engine::Ref<engine::GameObject>> cache;
    engine::Ref<engine::GameObject> parentObject; // owner of the root transform given at Init
    engine::Ref<engine::GameObject> sceneSource;  // the warm source copy, if any
    engine::EndOfFrame waitEndFrame;
};

} // namespace Corvane::Core::Runtime::Pool

#pragma once
// The world owns every game object of the loaded scenes and runs their lifecycle: activation,
// per-frame dispatch, deferred destruction and scene loading.
//
// A per-frame hook's walk covers its list as it stood when the walk began: components that become
// live during it wait in a list of their own and join at its end (first called in the next pass);
// components that leave it are skipped (their slot is cleared, never erased mid-walk). The list is
// kept class by class (see Component.h for the order), so a walk makes one call per class, and that
// call loops over the class's components (HookAccess.h). Destruction is queued and flushed at one point at the end
// of the frame, so nothing is freed while a frame's walk may still reach it. The immediate form
// (pool, singleton duplicates) runs the callbacks at once, and memory is still released at the flush.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    // --- objects ---
    GameObject* CreateObject(std::string name);
    void Destroy(GameObject* object);            // at the end of the frame
    void Destroy(Component* component);          // at the end of the frame
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    void DontDestroyOnLoad(GameObject* object);  // keeps the object's root across scene loads

    // Every live object of the loaded scenes in creation order (null slots skipped by the helpers).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    GameObject* FindActive(std::string_view name) const;
    int ObjectCount() const;
    template <class F>
    void ForEachObject(F&& f) const {
        for (const auto& o : objects_)
            if (o && o->IsAlive()) f(o.get());
    }

    // --- scenes ---
    using SceneBuilder = std::function<void()>;
    void RegisterScene(int index, SceneBuilder builder);
    // Replaces the objects of the current scene with scene `index` at the start of the next frame.
    void LoadSceneAsync(int index);
    // Loads at once (start-up and tests).
    void LoadScene(int index);
    int activeScene() const { return activeScene_; }
    bool HasPendingLoad() const { return pendingScene_ >= 0; }

    // --- construction: template instances activate only once their whole hierarchy exists ---
    void BeginConstruction();
    void EndConstruction();

    // --- frame phases (called by the engine's frame loop) ---
    void ApplyPendingSceneLoad();
    void RunStarts();
    void DispatchFixedUpdate();
    void DispatchUpdate();
    void DispatchLateUpdate();
    void DispatchApplicationPause(bool paused);
    void DispatchApplicationQuit();
    void FlushDestroyQueue();

    // --- used by GameObject/Component ---
    void RefreshActive(GameObject* object);
    void SetComponentEnabled(Component* component, bool enabled);
    void OnComponentAdded(Component* component);
    // A component's default per-frame hook ran: it leaves that hook's list for good.
    void LeaveHook(Component* component, unsigned hook);

private:
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void GoLive(Component* c);
    void LeaveLive(Component* c, bool stopRoutines);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void Retire(Component* c); // stops its routines, runs OnDestroy, marks it dead
    void UnloadScene(int index);
    void DispatchHook(int list);
    template <class F>
    void DispatchToLiveSnapshot(F&& call);
    void CompactLive();
    void CompactHookList(int list);
    static HookCall ResolveHook(Component* c, int list);
    void JoinHookList(Component* c, int list);
    void PlaceInGroup(Component* c, int list);
    void DropFromHookList(Component* c, int list);
    void JoinPendingHooks(int list);
    bool ShouldBeActive(const GameObject* object) const;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once destroyed
    // The child lists of the activations and deactivations under way, each pushed on top of its
    // caller's and taken off when done, so walking a hierarchy reuses one storage.
    std::vector<Transform*> childScratch_;
    size_t PushChildren(const GameObject* object);
    std::vector<Component*> live_;                      // enabled components of active objects
    // The live components that may have each per-frame hook (FixedUpdate, Update, LateUpdate), one
    // group per batch function: a class that opens its hooks to the engine has its own, and the
    // others share one per function their vtable gives. A group's callees are what a pass calls: a
    // member is null there until its start and both are null once it left. A component whose hook
    // turns out to be the empty default leaves the list in its first call, so a pass costs what the
    // components that use the hook cost.
    struct HookGroup {
        HookBatch batch;
        HookCall each; // for HookAccess::CallEach, the function its members' hook resolves to; else null
        std::vector<Component*> callees;
        std::vector<Component*> members;
    };
    struct HookList {
        // The first `classes` groups in order of creation; one emptied goes at the end of the frame,
        // and its storage waits after them for the next class that comes (classes come and go all
        // battle long: effects, pooled bodies).
        std::vector<HookGroup> groups;
        size_t classes = 0;
        std::vector<Component*> joining; // went live during a walk of this list; null if left since
        int walks = 0;                   // walks under way (no group may be added or grow meanwhile)
    };
    HookList hookLists_[3];
    bool hookHoles_ = false;
    std::vector<Component*> startPending_;
    std::vector<Component*> starting_; // the storage of the starts being run (RunStarts)
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<GameObject*> constructed_;
    std::unordered_map<int, SceneBuilder> scenes_;
    int constructionDepth_ = 0;
    int dispatchDepth_ = 0;
    int activeScene_ = 0;
    int pendingScene_ = -1;
    bool liveHoles_ = false;
    bool objectHoles_ = false;
};

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& o : objects_) {
        if (!o || !o->IsAlive() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* t : o->GetComponents<T>()) found.push_back(t);
    }
    return found;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!o || !o->IsAlive() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

// Shorthands in the spirit of the engine API the game is written against.
inline void Destroy(GameObject* object) { World::Current().Destroy(object); }
inline void Destroy(Component* component) { World::Current().Destroy(component); }
inline void DestroyImmediate(GameObject* object) { World::Current().DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

} // namespace engine

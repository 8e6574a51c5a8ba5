#pragma once
// Base of every behaviour attached to a game object.
//
// Lifecycle hooks, in the order the engine calls them (each has an empty default):
//   Awake        once, when the object is first active in the hierarchy after the component was added
//                (for template instances: after the whole hierarchy is built), even if disabled
//   OnEnable     every time the component becomes enabled while its object is active in the hierarchy
//   Start        once, at the next Update phase after the first OnEnable, before the first Update
//   FixedUpdate  every physics step (0.02 s of game time; several or none per frame)
//   Update       every frame
//   LateUpdate   every frame, after routines, animation and tweens
//   OnDisable    when the component is disabled or its object leaves the active hierarchy
//   OnDestroy    once, when the component or its object is destroyed (only if Awake ran)
// Activation walks parent first, components in the order they were added; deactivation and
// destruction walk children first. Deactivating an object stops every routine started on its
// components; disabling a single component does not.
// Update, LateUpdate and FixedUpdate cost nothing for components that do not override them: the
// component never joins that dispatch (or, where its class is not known, its default body takes it
// out in the first call).
// A pass of a per-frame hook calls class by class, each class's components in the order they went
// live. Components that run the same override count as one class (a subclass that inherits it). The
// classes come in the order they joined the pass; a class left with no component goes at the end of
// that frame, and when it comes back it comes after the others. Nothing else orders components of
// different classes. A class that opens its hooks to the engine (HookAccess.h) has its components
// called from one loop, by a direct call.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Message.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class HookAccess;
struct HookBatches;
class Transform;
class World;

class Component : public Object {
public:
    Component();
    ~Component() override;

    // Components that exist now, in every world (until freed, as GameObject::LiveCount).
    static int LiveCount();

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    // Timed routines owned by this component (see Routine.h).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Named handlers for SendMessage/BroadcastMessage and animation events.
    void RegisterMessage(std::string name, MessageHandler handler);
    // True when this component has a handler of that name (it is then called).
    bool ReceiveMessage(std::string_view name, const MessageArg& arg);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults take the component out of their dispatch (see the header comment).
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;
    friend class HookAccess;
    static constexpr unsigned kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;            // enabled and in the active hierarchy (OnEnable ran, OnDisable not yet)
    bool destroyQueued_ = false;
    unsigned hooks_ = kUpdateHook | kLateUpdateHook | kFixedUpdateHook;
    int slot_ = -1;                // index in the world's live list while live
    // Per hook list (FixedUpdate, Update, LateUpdate): the class's batches (null: reached through the
    // vtable), and where the component sits in the world's list: its class's group there (kept after
    // it leaves, as a hint for joining again) and its index in that group.
    const HookBatches* batches_ = nullptr;
    int hookGroups_[3] = {-1, -1, -1};
    int hookSlots_[3] = {-1, -1, -1};
    std::vector<std::pair<std::string, MessageHandler>> messages_;
};

} // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
} // namespace engine

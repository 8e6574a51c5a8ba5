#pragma once
// The engine's collision world: every enabled collider of active objects, kept in a Bullet
// collision world (no dynamics). Made on first use by a collider or a query and owned by the engine
// as a system; at each physics step (after FixedUpdate) it syncs the colliders that moved (their transforms are
// watched, so a sync visits only those). The colliders under a ColliderGroup are one entry, which
// follows the group's object.
// Queries go through Physics (Physics.h).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"

class btCollisionShape;

namespace engine {

class Collider;
class ColliderGroup;
class Transform;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current engine's world, made and added to the engine on first use.
    static PhysicsWorld& Current();
    // The current engine's world, or null when there is none yet (or the engine is going away).
    static PhysicsWorld* Find();

    void OnPhase(FramePhase phase) override;
    // Brings every collider up to its transform. Cheap when no transform changed since the last call.
    void Sync();

    // The registered colliders, in no particular order (debug drawing, navigation geometry).
    const std::vector<Collider*>& colliders() const { return colliders_; }

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend class Collider;
    friend class ColliderGroup;
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void ReplaceShape(Collider* collider, std::unique_ptr<btCollisionShape> shape);
    // Puts a registered collider into the nearest group above it, or into the world alone.
    void Place(Collider* collider);
    ColliderGroup* FindGroup(const Collider* collider) const;
    // The enabled group that follows `t`, if any.
    ColliderGroup* GroupAt(const Transform& t) const;
    void AddGroup(ColliderGroup* group);
    void RemoveGroup(ColliderGroup* group);
    // A group going away for good: its entry goes too.
    void ForgetGroup(ColliderGroup* group);
    // Claims the lone colliders at and below `t` whose nearest group is `group`.
    void Claim(ColliderGroup* group, Transform& t);
    // Lists for a rebuild the groups of the colliders at and below an edited transform.
    void MarkStale(Transform& t);
    // Asks for the group data Sync reaches a few entries of moved_ after `index`.
    void PrefetchGroup(std::size_t index) const;

    std::unique_ptr<Impl> impl_;
    std::vector<Collider*> colliders_;
    // By the transform they follow; null while that object's group is off.
    std::unordered_map<const Transform*, ColliderGroup*> groups_;
    std::vector<ColliderGroup*> stale_;
    std::vector<Transform*> moved_;  // scratch of Sync, kept to reuse its storage
    std::vector<Transform*> edited_; // the same
    std::uint64_t syncedStamp_ = ~std::uint64_t{0};
};

} // namespace engine

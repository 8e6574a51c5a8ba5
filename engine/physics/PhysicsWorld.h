#pragma once
// The engine's collision world: every enabled collider of active objects, kept in a Bullet
// collision world (no dynamics). Made on first use by a collider or a query and owned by the engine
// as a system; at each physics step (after FixedUpdate) it syncs the colliders that moved (their transforms are
// watched, so a sync visits only those).
// Queries go through Physics (Physics.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

class btCollisionShape;

namespace engine {

class Collider;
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
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void ReplaceShape(Collider* collider, std::unique_ptr<btCollisionShape> shape);

    std::unique_ptr<Impl> impl_;
    std::vector<Collider*> colliders_;
    std::vector<Transform*> moved_; // scratch of Sync, kept to reuse its storage
    std::uint64_t syncedStamp_ = ~std::uint64_t{0};
};

} // namespace engine

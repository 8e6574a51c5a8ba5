#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletBridge.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
PhysicsWorld* g_physics = nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { g_physics = this; }

PhysicsWorld::~PhysicsWorld() {
    // Systems die before the world's objects: let go of the colliders still registered so that
    // their own teardown does not reach back into a world that is gone.
    for (Collider* c : colliders_) {
        c->transform().Unwatch();
        if (c->body_->inBullet) impl_->world.removeCollisionObject(&c->body_->object);
        c->body_->inBullet = false;
        c->body_->world = nullptr;
        c->body_->slot = -1;
    }
    colliders_.clear();
    if (g_physics == this) g_physics = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    if (!g_physics) Engine::Current().AddSystem<PhysicsWorld>();
    return *g_physics;
}

PhysicsWorld* PhysicsWorld::Find() { return g_physics; }

void PhysicsWorld::OnPhase(FramePhase phase) {
    if (phase == FramePhase::FixedStep) Sync();
}

void PhysicsWorld::Sync() {
    const std::uint64_t stamp = Transform::changeStamp();
    if (stamp == syncedStamp_) return;
    syncedStamp_ = stamp;
    // Only the colliders whose transforms moved: the others are where the last sync left them.
    Transform::TakeMoved(moved_);
    for (Transform* t : moved_)
        for (const auto& component : t->gameObject()->components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->body_->world == this) c->Sync(false);
}

void PhysicsWorld::Add(Collider* collider) {
    Collider::Body& body = *collider->body_;
    if (body.world) return;
    body.world = this;
    body.slot = static_cast<int>(colliders_.size());
    colliders_.push_back(collider);
    collider->transform().Watch();
    collider->Sync(true); // builds the shape and enters the Bullet world
}

void PhysicsWorld::Remove(Collider* collider) {
    Collider::Body& body = *collider->body_;
    if (body.world != this) return;
    collider->transform().Unwatch();
    if (body.inBullet) impl_->world.removeCollisionObject(&body.object);
    body.inBullet = false;
    // Swap-remove: order carries no meaning.
    Collider* last = colliders_.back();
    colliders_[static_cast<size_t>(body.slot)] = last;
    last->body_->slot = body.slot;
    colliders_.pop_back();
    body.world = nullptr;
    body.slot = -1;
}

void PhysicsWorld::ReplaceShape(Collider* collider, std::unique_ptr<btCollisionShape> shape) {
    // A new shape needs a fresh broadphase entry; an object without a shape stays out.
    Collider::Body& body = *collider->body_;
    if (body.inBullet) impl_->world.removeCollisionObject(&body.object);
    body.shape = std::move(shape);
    body.inBullet = body.shape != nullptr;
    if (!body.inBullet) return;
    body.object.setCollisionShape(body.shape.get());
    impl_->world.addCollisionObject(&body.object);
}

} // namespace engine

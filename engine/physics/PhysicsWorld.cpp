#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/BulletBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
PhysicsWorld* g_physics = nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { g_physics = this; }

PhysicsWorld::~PhysicsWorld() {
    // Systems die before the world's objects: let go of the colliders and groups still registered
    // so that their own teardown does not reach back into a world that is gone.
    for (Collider* c : colliders_) {
        if (!c->body_->group) c->transform().Unwatch();
        if (c->body_->inBullet) impl_->world.removeCollisionObject(&c->body_->object);
        c->body_->inBullet = false;
        c->body_->world = nullptr;
        c->body_->slot = -1;
    }
    colliders_.clear();
    for (auto& [t, group] : groups_) {
        if (!group) continue;
        group->ReleaseAll();
        group->transform().Unwatch();
        group->transform().SetWatchTag(nullptr);
        group->body_->world = nullptr;
    }
    groups_.clear();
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
    // Parts moved relative to their group first: their group places them all again.
    Transform::TakeEdited(edited_);
    for (Transform* t : edited_) MarkStale(*t);
    for (std::size_t i = 0; i < stale_.size(); ++i) {
        stale_[i]->body_->stale = false;
        stale_[i]->Rebuild();
    }
    stale_.clear();
    // Only the colliders and groups whose transforms moved: the others are where the last sync left them.
    Transform::TakeMoved(moved_);
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        PrefetchGroup(i);
        Transform* t = moved_[i];
        if (auto* group = static_cast<ColliderGroup*>(t->watchTag())) {
            group->Sync(*t);
            if (t->watchers() < 2) continue; // no lone collider (a mesh) on the group's own object
        }
        for (const auto& component : t->gameObject()->components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->body_->world == this && !c->body_->group)
                c->Sync(false);
    }
}

void PhysicsWorld::PrefetchGroup(std::size_t index) const {
    // A crowd's groups each wait for their component, then for the body it points to: the
    // component is asked for a few entries ahead, and its body (what Sync reads and writes of the
    // Bullet object, the compound's bounds, the last synced matrix) half as far.
    constexpr std::size_t kBodyAhead = kPrefetchAhead / 2;
    if (index + kPrefetchAhead < moved_.size())
        if (const void* group = moved_[index + kPrefetchAhead]->watchTag()) PrefetchBytes(group, 128);
    if (index + kBodyAhead < moved_.size())
        if (const auto* group = static_cast<const ColliderGroup*>(moved_[index + kBodyAhead]->watchTag())) {
            const ColliderGroup::Body& body = *group->body_;
            PrefetchBytes<true>(&body.object, 128);
            PrefetchBytes(&body.compound, 128);
            PrefetchBytes<true>(&body.syncedMatrix, 128);
        }
}

void PhysicsWorld::MarkStale(Transform& t) {
    for (const auto& component : t.gameObject()->components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->body_->world == this && c->body_->group) {
            ColliderGroup::Body& group = *c->body_->group->body_;
            if (!group.stale) {
                group.stale = true;
                stale_.push_back(c->body_->group);
            }
        }
    for (Transform* child : t.children()) MarkStale(*child);
}

void PhysicsWorld::Add(Collider* collider) {
    Collider::Body& body = *collider->body_;
    if (body.world) return;
    body.world = this;
    body.slot = static_cast<int>(colliders_.size());
    colliders_.push_back(collider);
    Place(collider);
}

ColliderGroup* PhysicsWorld::GroupAt(const Transform& t) const {
    auto group = groups_.find(&t);
    return group != groups_.end() ? group->second : nullptr;
}

ColliderGroup* PhysicsWorld::FindGroup(const Collider* collider) const {
    // Mesh shapes stand alone: they are kept out of groups.
    if (collider->shape() == ColliderShape::Mesh || groups_.empty()) return nullptr;
    for (const Transform* t = &collider->transform(); t; t = t->parent())
        if (ColliderGroup* group = GroupAt(*t)) return group;
    return nullptr;
}

void PhysicsWorld::Place(Collider* collider) {
    if (ColliderGroup* group = FindGroup(collider)) {
        group->Join(collider);
        return;
    }
    collider->transform().Watch();
    collider->Sync(true); // builds the shape and enters the Bullet world
}

void PhysicsWorld::Remove(Collider* collider) {
    Collider::Body& body = *collider->body_;
    if (body.world != this) return;
    if (body.group) {
        body.group->Leave(collider);
    } else {
        collider->transform().Unwatch();
        if (body.inBullet) impl_->world.removeCollisionObject(&body.object);
        body.inBullet = false;
    }
    // Swap-remove: order carries no meaning.
    Collider* last = colliders_.back();
    colliders_[static_cast<size_t>(body.slot)] = last;
    last->body_->slot = body.slot;
    colliders_.pop_back();
    body.world = nullptr;
    body.slot = -1;
}

void PhysicsWorld::AddGroup(ColliderGroup* group) {
    ColliderGroup::Body& body = *group->body_;
    if (body.world) return;
    // One group an object: a second one on the same object stays idle. A pooled object's entry
    // stays while it is off, so that its next life allocates nothing.
    auto [entry, made] = groups_.try_emplace(&group->transform(), group);
    if (!made && entry->second) return;
    entry->second = group;
    body.world = this;
    group->transform().Watch();
    group->transform().SetWatchTag(group); // what Sync finds on the moved list
    Claim(group, group->transform());
    group->Rebuild();
}

void PhysicsWorld::Claim(ColliderGroup* group, Transform& t) {
    if (&t != &group->transform() && GroupAt(t)) return; // a nearer group's
    for (const auto& component : t.gameObject()->components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (!c || c->body_->world != this || c->body_->group || c->shape() == ColliderShape::Mesh) continue;
        Collider::Body& body = *c->body_;
        c->transform().Unwatch();
        if (body.inBullet) impl_->world.removeCollisionObject(&body.object);
        body.inBullet = false;
        body.group = group;
        body.part = -1;
        group->members_.push_back(c);
    }
    for (Transform* child : t.children()) Claim(group, *child);
}

void PhysicsWorld::RemoveGroup(ColliderGroup* group) {
    ColliderGroup::Body& body = *group->body_;
    if (body.world != this) return;
    const std::vector<Collider*> members = group->members_;
    group->ReleaseAll();
    group->transform().Unwatch();
    group->transform().SetWatchTag(nullptr);
    if (auto entry = groups_.find(&group->transform()); entry != groups_.end()) entry->second = nullptr;
    std::erase(stale_, group);
    body.stale = false;
    body.world = nullptr;
    for (Collider* c : members)
        if (c->body_->world == this) Place(c);
}

void PhysicsWorld::ForgetGroup(ColliderGroup* group) {
    RemoveGroup(group);
    auto entry = groups_.find(&group->transform());
    if (entry != groups_.end() && (!entry->second || entry->second == group)) groups_.erase(entry);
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

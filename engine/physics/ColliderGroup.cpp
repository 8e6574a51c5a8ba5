/*
 * Presents several colliders to Bullet as one compound object. Join and Leave change the member
 * list and call Rebuild, which empties the compound and fills it again with each member's shape
 * relative to the group's pose. Sync handles plain movement by moving the one object, and falls
 * back to Rebuild when the scale changes. A member without a shape stays in the list but gets no
 * child, so members and parts can differ in length.
 */
#include "engine/physics/ColliderGroup.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/BulletBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
constexpr std::size_t kTypicalParts = 8;
}

ColliderGroup::ColliderGroup() : body_(std::make_unique<Body>()) {
    body_->object.setUserPointer(body_.get());
    // GroupOf and ColliderOf tell by this index which type the user pointer has; without it a
    // group's body would be cast to a Collider.
    body_->object.setUserIndex(kGroupObject);
    body_->object.setCollisionShape(&body_->compound);
    // Room for a body's parts from the start, so joining them allocates nothing.
    members_.reserve(kTypicalParts);
    body_->parts.reserve(kTypicalParts);
}

ColliderGroup::~ColliderGroup() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ForgetGroup(this);
}

void ColliderGroup::OnEnable() { PhysicsWorld::Current().AddGroup(this); }

void ColliderGroup::OnDisable() {
    if (body_->world) body_->world->RemoveGroup(this);
}

void ColliderGroup::Join(Collider* collider) {
    collider->body_->group = this;
    collider->body_->part = -1;
    members_.push_back(collider);
    Rebuild();
}

void ColliderGroup::Leave(Collider* collider) {
    collider->body_->group = nullptr;
    collider->body_->part = -1;
    // The collider leaves the list before the rebuild, so the new compound no longer refers to its
    // shape.
    std::erase(members_, collider);
    Rebuild();
}

void ColliderGroup::ReleaseAll() {
    Body& body = *body_;
    // The object leaves the Bullet world while its compound is still whole, and only then are the
    // children removed.
    if (body.inBullet) body.world->impl().world.removeCollisionObject(&body.object);
    body.inBullet = false;
    while (body.compound.getNumChildShapes() > 0) body.compound.removeChildShapeByIndex(body.compound.getNumChildShapes() - 1);
    body.parts.clear();
    for (Collider* c : members_) {
        c->body_->group = nullptr;
        c->body_->part = -1;
    }
    members_.clear();
}

void ColliderGroup::Sync(const Transform& followed) {
    assert(&followed == &transform());
    Body& body = *body_;
    const glm::mat4& m = followed.localToWorldMatrix();
    if (m == body.syncedMatrix) return;
    glm::vec3 scale;
    const btTransform pose = PoseOf(m, glm::vec3(m[3]), scale);
    // Rebuild records the new matrix and scale itself, so nothing is stored before this return.
    if (!SameScale(scale, body.syncedScale)) {
        Rebuild(); // the parts' shapes are built at their world scale
        return;
    }
    body.syncedMatrix = m;
    body.object.setWorldTransform(pose);
    if (body.inBullet) body.world->impl().world.updateSingleAabb(&body.object);
}

void ColliderGroup::Rebuild() {
    Body& body = *body_;
    // Outside the world there is no entry to fill, so Join and Leave then change only the
    // membership.
    if (!body.world) return;
    PhysicsWorld& world = *body.world;
    while (body.compound.getNumChildShapes() > 0) body.compound.removeChildShapeByIndex(body.compound.getNumChildShapes() - 1);
    body.parts.clear();

    const glm::mat4& m = transform().localToWorldMatrix();
    glm::vec3 scale;
    const btTransform pose = PoseOf(m, glm::vec3(m[3]), scale);
    body.syncedMatrix = m;
    body.syncedScale = scale;
    // Brings world poses into the group's frame: with no rotation, a group at x = 10 and a part at
    // x = 12 give a child at x = 2.
    const btTransform toLocal = pose.inverse();

    // Collected rather than moved at once, because erasing from members_ inside the loop over it
    // would invalidate the iteration.
    std::vector<Collider*> gone;
    for (Collider* c : members_) {
        // Marks the way up to the group, so that a change on it reaches the world as an edit.
        Transform* t = &c->transform();
        while (t && t != &transform() && !world.GroupAt(*t)) {
            t->WatchLocal();
            t = t->parent();
        }
        if (t != &transform()) { // out from under the group, or under a nearer one
            gone.push_back(c);
            continue;
        }
        Collider::Body& part = *c->body_;
        const glm::mat4& cm = c->transform().localToWorldMatrix();
        glm::vec3 partScale;
        const btTransform partPose = PoseOf(cm, glm::vec3(cm * glm::vec4(c->center(), 1.0f)), partScale);
        // An existing shape is reused unless a dimension or its world scale changed. Replacing it
        // here leaves no dangling child, since the compound was emptied above.
        if (part.reshape || !part.shape || !SameScale(partScale, part.syncedScale)) {
            part.shape = c->MakeShape(partScale);
            part.syncedScale = partScale;
            part.reshape = false;
        }
        part.syncedMatrix = cm;
        part.syncedVersion = c->transform().version();
        part.object.setWorldTransform(partPose);
        part.part = -1;
        // A null shape leaves the part index at -1, the value GetWorldBounds checks before it uses
        // the shape.
        if (!part.shape) continue;
        part.object.setCollisionShape(part.shape.get());
        // Taken before the push, so the index matches both parts[i] and the child added below.
        part.part = static_cast<int>(body.parts.size());
        body.parts.push_back(c);
        body.compound.addChildShape(toLocal * partPose, part.shape.get());
    }
    // Adding children only grows the compound's local box; computing it afresh lets it shrink
    // after a part has left.
    body.compound.recalculateLocalAabb();
    body.object.setWorldTransform(pose);

    // The object is in Bullet only while it has at least one child. Its pose is set before this
    // point because adding or updating derives the world box from it.
    const bool wanted = !body.parts.empty();
    if (wanted && !body.inBullet) {
        world.impl().world.addCollisionObject(&body.object);
    } else if (!wanted && body.inBullet) {
        world.impl().world.removeCollisionObject(&body.object);
    } else if (wanted) {
        world.impl().world.updateSingleAabb(&body.object);
    }
    body.inBullet = wanted;

    // Members moved out from under the group stand alone or join the group they now hang under.
    for (Collider* c : gone) {
        // These colliders were skipped above, so the compound holds none of their shapes when the
        // world places them anew.
        c->body_->group = nullptr;
        std::erase(members_, c);
        world.Place(c);
    }
}

} // namespace engine

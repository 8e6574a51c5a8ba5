/*
 * Keeps a collider's Bullet object in step with its transform and answers whether a query may
 * report it. Enabling adds it to the current physics world, and disabling or destroying it takes
 * it out. A lone collider is updated by Sync, which replaces the shape only when forced or when
 * the scale changed; a group's part is placed by PlacePart, while its shape is left to the group.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::Collider(ColliderShape shape) : shape_(shape), body_(std::make_unique<Body>()) {
    // ColliderOf reads this pointer to get from a Bullet object back to its collider.
    body_->object.setUserPointer(this);
}

Collider::~Collider() {
    if (body_->world) body_->world->Remove(this);
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Every query asks for each collider it meets: the search up the hierarchy is kept until a
    // component or a parent changes anywhere.
    const std::uint64_t version = GameObject::structureVersion();
    if (version != bodyFoundAt_) {
        body_->rigidbody = gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
        bodyFoundAt_ = version;
    }
    return body_->rigidbody;
}

bool Collider::IsQueryableBy(int layerMask) const {
    if (isTrigger_ || !isActiveAndEnabled()) return false;
    const int layer = gameObject()->layer();
    // The range is checked before the shift, which is undefined for a negative count or one of 32
    // and more.
    if (layer < 0 || layer > 31 || (layerMask & (1 << layer)) == 0) return false;
    const Rigidbody* body = attachedRigidbody();
    return !body || body->detectCollisions();
}

void Collider::GetWorldBounds(glm::vec3& min, glm::vec3& max) const {
    if (body_->group && body_->part >= 0) {
        // A group's part: Bullet holds its pose relative to the group only.
        const glm::mat4& m = transform().localToWorldMatrix();
        glm::vec3 scale;
        btVector3 lo, hi;
        body_->shape->getAabb(PoseOf(m, glm::vec3(m * glm::vec4(center_, 1.0f)), scale), lo, hi);
        min = ToGlm(lo);
        max = ToGlm(hi);
        return;
    }
    if (!body_->inBullet) {
        // Column 3 of the matrix is the translation, so the empty box sits at the last synced
        // origin, without the centre offset.
        min = max = glm::vec3(body_->syncedMatrix[3]);
        return;
    }
    btVector3 lo, hi;
    body_->shape->getAabb(body_->object.getWorldTransform(), lo, hi);
    min = ToGlm(lo);
    max = ToGlm(hi);
}

void Collider::OnEnable() { PhysicsWorld::Current().Add(this); }

void Collider::OnDisable() {
    if (body_->world) body_->world->Remove(this);
}

void Collider::ShapeChanged() {
    // The group is asked first because a part's shape is a child of the group's compound and must
    // be replaced through a rebuild there.
    if (body_->group) {
        body_->reshape = true;
        body_->group->Rebuild();
    } else if (body_->world) {
        Sync(true);
    }
}

btCollisionObject& PlacePart(Collider& collider) {
    // The pose exactly as a lone collider's sync makes it; the shape is the group's to keep current.
    Collider::Body& body = *collider.body_;
    const std::uint32_t version = collider.transform().version();
    // Two tests, cheapest first: an unchanged version skips even fetching the matrix, and an equal
    // matrix skips splitting it into a pose. The version is stored in between, so the next call
    // can stop at the first test.
    if (version == body.syncedVersion) return body.object;
    body.syncedVersion = version;
    const glm::mat4& m = collider.transform().localToWorldMatrix();
    if (m == body.syncedMatrix) return body.object;
    body.syncedMatrix = m;
    glm::vec3 scale;
    body.object.setWorldTransform(PoseOf(m, glm::vec3(m * glm::vec4(collider.center_, 1.0f)), scale));
    return body.object;
}

void Collider::Sync(bool force) {
    Body& body = *body_;
    const std::uint32_t version = transform().version();
    if (!force && version == body.syncedVersion) return;
    body.syncedVersion = version;
    const glm::mat4& m = transform().localToWorldMatrix();
    if (!force && m == body.syncedMatrix) return;
    body.syncedMatrix = m;

    glm::vec3 scale;
    body.object.setWorldTransform(PoseOf(m, glm::vec3(m * glm::vec4(center_, 1.0f)), scale));

    // SameScale allows a small tolerance, so rounding noise from a rotating parent does not
    // rebuild the shape: 1 against 1.000005 counts as equal, 1 against 1.001 does not.
    if (force || !SameScale(scale, body.syncedScale)) {
        body.syncedScale = scale;
        body.world->ReplaceShape(this, MakeShape(scale));
    } else if (body.inBullet) {
        // Bullet's tree holds its own box for the object; without this update queries would still
        // look for it at the old place.
        body.world->impl().world.updateSingleAabb(&body.object);
    }
}

} // namespace engine

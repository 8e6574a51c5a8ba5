#pragma once
// Internal to engine/physics: the Bullet side of colliders and of the physics world. Only .cpp
// files include this header, so Bullet never reaches the engine's public headers.
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

struct Collider::Body {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    glm::mat4 syncedMatrix{0.0f};
    std::uint32_t syncedVersion = 0; // the transform's version at the last sync
    Rigidbody* rigidbody = nullptr;  // attachedRigidbody's answer, while the structure holds
    glm::vec3 syncedScale{0.0f};
    PhysicsWorld* world = nullptr; // set while registered
    int slot = -1;                 // index in the world's collider list while registered
    bool inBullet = false;         // in the Bullet world (registered and with a shape)
    ColliderGroup* group = nullptr; // the group it is a part of, when it is one (it is then not in Bullet itself)
    int part = -1;                  // its child index in the group's shape (-1: no shape)
    bool reshape = false;           // a dimension changed: the group builds its shape again
};

// A group's entry in the Bullet world: one compound shape whose children are its members' shapes,
// placed relative to the group's object (rotation and origin; the scale is in the children).
struct ColliderGroup::Body {
    btCollisionObject object;
    // No tree of its own: it only bounds a few parts, and a rebuild then allocates nothing.
    btCompoundShape compound{false, 4};
    std::vector<Collider*> parts; // child i of the compound is parts[i]
    glm::mat4 syncedMatrix{0.0f};
    glm::vec3 syncedScale{0.0f};
    PhysicsWorld* world = nullptr; // set while registered
    bool inBullet = false;
    bool stale = false; // listed for a rebuild at the next sync
};

// Marks a Bullet object that stands for a collider group (its user pointer is the group's body).
constexpr int kGroupObject = 1;

// Bullet's pools are made for simulations: 4,096 contact manifolds and as many algorithms, 4.4 MB
// written through when made. Here only overlap queries borrow them, a few at a time and back at
// once; past the pools Bullet allocates, so small ones cost nothing but that room.
inline btDefaultCollisionConstructionInfo QueryPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration{QueryPools()};
    btCollisionDispatcher dispatcher{&configuration};
    // Nothing here simulates contacts, so the broadphase keeps no pairs, and it is told not to look
    // for them when a collider moves (deferred pair finding, which nothing ever asks for): only
    // queries read the tree.
    btNullPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    Impl() {
        broadphase.m_deferedcollide = true;
        // An entry that moves keeps a box stretched ahead of it by half its size, so a walking body
        // changes the tree every few frames instead of every frame; queries test the exact box.
        broadphase.setVelocityPrediction(0.5f);
    }
};

inline const ColliderGroup::Body* GroupOf(const btCollisionObject* object) {
    return object && object->getUserIndex() == kGroupObject
               ? static_cast<const ColliderGroup::Body*>(object->getUserPointer())
               : nullptr;
}

// The collider a Bullet object stands for (none for a group's entry).
inline Collider* ColliderOf(const btCollisionObject* object) {
    return object && object->getUserIndex() != kGroupObject ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// A group's part, placed where its transform is now (queries place the parts of the groups they reach).
btCollisionObject& PlacePart(Collider& collider);

// Rotation (scale divided out; shear is not supported) and origin of a world matrix; its scale in `scale`.
inline btTransform PoseOf(const glm::mat4& m, const glm::vec3& origin, glm::vec3& scale) {
    scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
    const glm::vec3 safe = glm::max(scale, glm::vec3(1e-12f));
    const glm::mat3 basis(glm::vec3(m[0]) / safe.x, glm::vec3(m[1]) / safe.y, glm::vec3(m[2]) / safe.z);
    const glm::quat rotation = glm::normalize(glm::quat_cast(basis));
    return btTransform(ToBt(rotation), ToBt(origin));
}

inline bool SameScale(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-5f) * glm::max(glm::abs(a), glm::vec3(1.0f))));
}

} // namespace engine

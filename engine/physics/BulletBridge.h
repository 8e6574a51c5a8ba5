#pragma once
// Internal to engine/physics: the Bullet side of colliders and of the physics world. Only .cpp
// files include this header, so Bullet never reaches the engine's public headers.
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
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
};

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

    Impl() { broadphase.m_deferedcollide = true; }
};

// The collider a Bullet object stands for.
inline Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

} // namespace engine

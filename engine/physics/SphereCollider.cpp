/*
 * Keeps a sphere's radius in local units and builds its Bullet shape at the scaled size.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BulletBridge.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    const float r = radius_ * glm::max(glm::max(scale.x, scale.y), scale.z);
    // A zero radius gives no shape, and PhysicsWorld::ReplaceShape keeps an object without one out
    // of the Bullet world.
    if (r <= 0.0f) return nullptr;
    return std::make_unique<btSphereShape>(r);
}

} // namespace engine

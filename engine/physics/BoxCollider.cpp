/*
 * Turns a box's full edge lengths and world scale into the half extents its Bullet shape is built
 * from.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletBridge.h"
#include "engine/physics/ShapeFactory.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    // The absolute value accepts a negative size: -2 at scale 3 gives a half extent of 3.
    return ShapeFactory::Box(glm::abs(size_ * scale) * 0.5f);
}

} // namespace engine

/*
 * Builds a Bullet capsule from radius, full height and world scale, and has the base class refresh
 * it after each change.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/BulletBridge.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = glm::clamp(axis, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    // The constructor stores its direction unclamped, so the range is enforced here too.
    const int axis = glm::clamp(direction_, 0, 2);
    // The modulo picks the two axes across the capsule. Radius 0.5, height 2 and scale (1, 3, 2)
    // along y give r = 1 and a straight part of 6 - 2 = 4.
    const float r = radius_ * glm::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    if (r <= 0.0f) return nullptr;
    // Bullet measures the straight part between the caps; a capsule shorter than its caps is a sphere.
    const float straight = glm::max(0.0f, height_ * scale[axis] - 2.0f * r);
    switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
    default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

} // namespace engine

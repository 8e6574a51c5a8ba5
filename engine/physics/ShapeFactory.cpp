#include "engine/physics/ShapeFactory.h"

#include "engine/physics/BulletBridge.h"

namespace engine {

std::unique_ptr<btBoxShape> ShapeFactory::Box(const glm::vec3& halfExtents) {
    constexpr float kHair = 1e-4f;
    // Edges and corners are rounded by the margin: 5 mm keeps GJK steady and the error small.
    constexpr float kMargin = 0.005f;
    const glm::vec3 h = glm::max(halfExtents, glm::vec3(kHair));
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    box->setMargin(glm::min(kMargin, 0.25f * glm::min(glm::min(h.x, h.y), h.z)));
    return box;
}

} // namespace engine

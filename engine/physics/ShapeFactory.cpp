#include "engine/physics/ShapeFactory.h"

#include "engine/physics/BulletBridge.h"

namespace engine {

namespace {
constexpr float kHair = 1e-4f;
// Edges and corners are rounded by the margin: 5 mm keeps GJK steady and the error small.
constexpr float kMargin = 0.005f;
} // namespace

btVector3 ShapeFactory::BoxExtents(const glm::vec3& halfExtents) { return ToBt(glm::max(halfExtents, glm::vec3(kHair))); }

void ShapeFactory::SetUpBox(btBoxShape& box, const glm::vec3& halfExtents) {
    const glm::vec3 h = glm::max(halfExtents, glm::vec3(kHair));
    box.setMargin(glm::min(kMargin, 0.25f * glm::min(glm::min(h.x, h.y), h.z)));
}

std::unique_ptr<btBoxShape> ShapeFactory::Box(const glm::vec3& halfExtents) {
    auto box = std::make_unique<btBoxShape>(BoxExtents(halfExtents));
    SetUpBox(*box, halfExtents);
    return box;
}

} // namespace engine

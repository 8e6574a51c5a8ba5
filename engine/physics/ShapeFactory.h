#pragma once
// Internal to engine/physics: Bullet shapes shared by colliders and queries.
#include <memory>

#include <glm/glm.hpp>

class btCollisionShape;
class btBoxShape;
class btVector3;

namespace engine {

struct ShapeFactory {
    // A box of these half extents. Bullet keeps a collision margin inside boxes; it is shrunk for
    // thin boxes so that their faces stay where asked. Degenerate extents are widened to a hair.
    static std::unique_ptr<btBoxShape> Box(const glm::vec3& halfExtents);
    // The same box set up in place (a query's probe, which needs no heap).
    static void SetUpBox(btBoxShape& box, const glm::vec3& halfExtents);
    static btVector3 BoxExtents(const glm::vec3& halfExtents);
};

} // namespace engine

/*
 * Works out a box's world corners from its local centre and size; bits 0, 1 and 2 of the index
 * pick the +x, +y and +z sides, so corner 5 is +x, -y, +z.
 */
#include "engine/navigation/NavMeshCut.h"

#include "engine/scene/Transform.h"

namespace engine {

std::vector<glm::vec3> NavMeshCut::WorldCorners() const {
    const glm::mat4& m = transform().localToWorldMatrix();
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners.push_back(glm::vec3(m * glm::vec4(center_ + size_ * sign, 1.0f)));
    }
    return corners;
}

} // namespace engine

#pragma once
// A box (centre and full size in local units, following the transform) that the next scan of a
// walkable graph keeps agents out of.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class NavMeshCut : public Component {
public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center) { center_ = center; }
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size) { size_ = size; }

    // The eight world-space corners of the box.
    std::vector<glm::vec3> WorldCorners() const;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

} // namespace engine

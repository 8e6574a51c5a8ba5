#pragma once
// A half-line in world space. Cameras make one through a screen point; Physics::Raycast takes one.
#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length when made by FromScreenPoint

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

    // The ray from the near plane through `screenPoint` (pixels, origin bottom-left, y up, as the
    // input system reports them) of a screen of `screenSize` pixels, for a camera with these
    // view and projection matrices (OpenGL clip conventions, as glm::perspective makes them).
    static Ray FromScreenPoint(const glm::vec2& screenPoint, const glm::vec2& screenSize, const glm::mat4& view,
                               const glm::mat4& projection);
};

} // namespace engine

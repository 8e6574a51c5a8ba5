#pragma once
// A two-point line drawn as a camera-facing strip, unlit (the gun's laser line). Points are in world
// space, or in the object's local space when useWorldSpace is false. Works headless: the points and
// widths are plain state; only the drawing needs a renderer.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class LineRenderer : public Component {
public:
    static constexpr int positionCount = 2;

    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    // The two points in world space, whatever useWorldSpace says.
    glm::vec3 WorldPosition(int index) const;

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1, 0, 0, 0.8f};
    glm::vec4 endColor{1, 0, 0, 0.5f};
    bool useWorldSpace = true;

private:
    std::array<glm::vec3, positionCount> points_{glm::vec3(0), glm::vec3(0)};
};

} // namespace engine

#pragma once
// Procedural primitives, all centred on the origin with y up; combine them with Mesh::Append.
#include "engine/render/Mesh.h"

namespace engine {

class MeshFactory {
public:
    static Mesh Box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1));
    // Along y, from -height/2 to +height/2; a cone when one radius is 0.
    static Mesh Cylinder(float radiusBottom, float radiusTop, float height, int segments = 16,
                         const glm::vec4& color = glm::vec4(1));
    static Mesh Sphere(float radius, int segments = 16, const glm::vec4& color = glm::vec4(1));
    // Along y: total height includes the two half-sphere caps.
    static Mesh Capsule(float radius, float height, int segments = 16, const glm::vec4& color = glm::vec4(1));
    // In the xz plane facing +y.
    static Mesh Plane(float width, float depth, const glm::vec4& color = glm::vec4(1));
    static Mesh Disc(float radius, int segments = 24, const glm::vec4& color = glm::vec4(1));

    static MeshPtr Share(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }
};

} // namespace engine

#pragma once
// A triangle mesh kept on the CPU: positions, normals and per-vertex colours (multiplied by the
// renderer's material colour). The renderer uploads it on first draw; meshes are shared through
// std::shared_ptr and never change once built (build a new one instead).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec4 color{1};
};

class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // triangles, counter-clockwise seen from outside

    // Appends another mesh transformed by `m` (normals by its inverse transpose), tinted by `tint`.
    void Append(const Mesh& other, const glm::mat4& m = glm::mat4(1.0f), const glm::vec4& tint = glm::vec4(1.0f));
    // Axis-aligned bounds of the vertices (zero box when empty).
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace engine

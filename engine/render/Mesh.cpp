/*
 * Joins triangle meshes into one vertex and index list, and measures the box that holds the
 * result.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::Append(const Mesh& other, const glm::mat4& m, const glm::vec4& tint) {
    // Read before any vertex is added: with 24 vertices present, index 3 of `other` becomes 27.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // Under a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to
    // the stretched surface; `m` itself would give (2, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // A mirroring transform turns the winding inside out; flip the triangles back.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const MeshVertex& v : other.vertices) {
        MeshVertex t;
        t.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        // A zero-length normal has no direction to normalise, so it is copied unchanged.
        t.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
        t.color = v.color * tint;
        vertices.push_back(t);
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

glm::vec3 Mesh::BoundsMin() const {
    if (vertices.empty()) return glm::vec3(0);
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    glm::vec3 r = vertices[0].position;
    for (const auto& v : vertices) r = glm::min(r, v.position);
    return r;
}

glm::vec3 Mesh::BoundsMax() const {
    if (vertices.empty()) return glm::vec3(0);
    glm::vec3 r = vertices[0].position;
    for (const auto& v : vertices) r = glm::max(r, v.position);
    return r;
}

} // namespace engine

/*
 * Builds primitive meshes from three helpers: one adds a flat four-cornered face, one sweeps a
 * profile of rings round the y axis, and one fills a circle with a fan of triangles. The box and
 * plane are made of faces, the sphere and capsule are a single sweep, and the cylinder is a sweep
 * closed by fans. Faces and fans bring their own vertices, so edges between them keep separate
 * normals and look sharp.
 */
#include "engine/render/MeshFactory.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// The corners must run counter-clockwise seen from the side `n` points to, as the triangles abc
// and acd keep that order.
void Quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n, const glm::vec4& color) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const glm::vec3& p : {a, b, c, d}) m.vertices.push_back({p, n, color});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution about y from a profile of (radius, height, normal radial, normal y) rings.
struct Ring {
    float radius, y, nr, ny;
};

// Rings must be listed from bottom to top: the winding below faces outward only in that order.
Mesh Lathe(const std::vector<Ring>& rings, int segments, const glm::vec4& color) {
    Mesh m;
    for (const Ring& r : rings)
        for (int s = 0; s <= segments; ++s) {
            // The last vertex of a ring lies at a full turn, on top of the first, so the quads
            // close the seam without wrapping their indices.
            const float a = glm::two_pi<float>() * float(s) / float(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            glm::vec3 n(r.nr * ca, r.ny, r.nr * sa);
            // Profiles may give normals of any length, as the cylinder's slope does.
            if (glm::length(n) > 0) n = glm::normalize(n);
            m.vertices.push_back({{r.radius * ca, r.y, r.radius * sa}, n, color});
        }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
        for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
            // With 16 segments the stride is 17, so ring 1, segment 2 has a = 19, b = 20, c = 36
            // and d = 37. Where a ring has radius 0, one of the two triangles has no area.
            const std::uint32_t a = i * stride + s, b = a + 1, c = a + stride, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

void Cap(Mesh& m, float radius, float y, bool up, int segments, const glm::vec4& color) {
    // The pointed end of a cone needs no cap.
    if (radius <= 0) return;
    const auto center = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    m.vertices.push_back({{0, y, 0}, n, color});
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * float(s) / float(segments);
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, n, color});
    }
    for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
        const std::uint32_t a = center + 1 + s, b = a + 1;
        // The angle runs from +x towards +z, which is clockwise seen from above, so the upward cap
        // swaps the two rim vertices.
        if (up) m.indices.insert(m.indices.end(), {center, b, a});
        else m.indices.insert(m.indices.end(), {center, a, b});
    }
}

} // namespace

Mesh MeshFactory::Box(const glm::vec3& size, const glm::vec4& color) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    const float x = h.x, y = h.y, z = h.z;
    Quad(m, {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1}, color);
    Quad(m, {x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {0, 0, -1}, color);
    Quad(m, {x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}, {1, 0, 0}, color);
    Quad(m, {-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-1, 0, 0}, color);
    Quad(m, {-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}, {0, 1, 0}, color);
    Quad(m, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0}, color);
    return m;
}

Mesh MeshFactory::Cylinder(float rb, float rt, float height, int segments, const glm::vec4& color) {
    const float h = height * 0.5f;
    // The y part of the side's normal: radii 1 and 0 over height 2 give (1, 0.5), perpendicular to
    // the side's direction (-1, 2).
    const float slope = height > 0 ? (rb - rt) / height : 0.0f;
    Mesh m = Lathe({{rb, -h, 1, slope}, {rt, h, 1, slope}}, segments, color);
    Cap(m, rt, h, true, segments, color);
    Cap(m, rb, -h, false, segments, color);
    return m;
}

Mesh MeshFactory::Sphere(float radius, int segments, const glm::vec4& color) {
    std::vector<Ring> rings;
    // 16 segments give 8 stacks, so 9 rings counting both poles; 6 segments would give 3 stacks
    // and are raised to 4.
    const int stacks = std::max(4, segments / 2);
    for (int i = 0; i <= stacks; ++i) {
        const float phi = glm::pi<float>() * float(i) / float(stacks); // 0 at the bottom
        const float ny = -std::cos(phi), nr = std::sin(phi);
        rings.push_back({radius * nr, radius * ny, nr, ny});
    }
    return Lathe(rings, segments, color);
}

Mesh MeshFactory::Capsule(float radius, float height, int segments, const glm::vec4& color) {
    // Half the straight part: radius 0.5 and height 2 give 0.5. A height below twice the radius
    // gives 0, which leaves a sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<Ring> rings;
    const int capStacks = std::max(2, segments / 4);
    // The lower half-sphere, from its pole up to its widest ring.
    for (int i = 0; i <= capStacks; ++i) {
        const float phi = glm::half_pi<float>() * float(i) / float(capStacks);
        rings.push_back({radius * std::sin(phi), -half - radius * std::cos(phi), std::sin(phi), -std::cos(phi)});
    }
    // The upper half-sphere starts at its widest ring. Lathe joins it to the last ring below, and
    // that band is the straight side; both rings have horizontal normals, so the shading runs on
    // smoothly.
    for (int i = 0; i <= capStacks; ++i) {
        const float phi = glm::half_pi<float>() * float(i) / float(capStacks);
        rings.push_back({radius * std::cos(phi), half + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    return Lathe(rings, segments, color);
}

Mesh MeshFactory::Plane(float width, float depth, const glm::vec4& color) {
    Mesh m;
    const float x = width * 0.5f, z = depth * 0.5f;
    Quad(m, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}, {0, 1, 0}, color);
    return m;
}

Mesh MeshFactory::Disc(float radius, int segments, const glm::vec4& color) {
    Mesh m;
    Cap(m, radius, 0, true, segments, color);
    return m;
}

} // namespace engine

#pragma once
// Builds the world-space triangles of effects for one view: camera-facing particles and streaks,
// camera-facing strips (lines and trails) and flat discs on the ground (blob shadows). CPU only, so
// the shapes can be checked without a GPU.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderView.h"

namespace engine {

class LineRenderer;
class ParticleSystem;
class TrailRenderer;

struct EffectVertex {
    glm::vec3 position{0};
    glm::vec2 uv{0};
    glm::vec4 color{1};
};

class EffectGeometry {
public:
    explicit EffectGeometry(const RenderView& view);

    void AddBillboard(const glm::vec3& center, float size, const glm::vec4& color);
    void AddStreak(const glm::vec3& position, const glm::vec3& velocity, float stretch, float size,
                   const glm::vec4& color);
    // A ribbon from a to b that turns its face to the eye; widths are full widths.
    void AddStrip(const glm::vec3& a, const glm::vec3& b, float widthA, float widthB, const glm::vec4& colorA,
                  const glm::vec4& colorB);
    void AddGroundDisc(const glm::vec3& center, float radius, const glm::vec4& color);

    void AddParticles(const ParticleSystem& system);
    void AddLine(const LineRenderer& line);
    void AddTrail(const TrailRenderer& trail);

    const std::vector<EffectVertex>& vertices() const { return vertices_; }
    bool empty() const { return vertices_.empty(); }
    void Clear() { vertices_.clear(); }

private:
    void AddQuad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                 const glm::vec4& c0, const glm::vec4& c1, const glm::vec4& c2, const glm::vec4& c3);

    glm::vec3 eye_;
    glm::vec3 right_;
    glm::vec3 up_;
    std::vector<EffectVertex> vertices_;
};

} // namespace engine

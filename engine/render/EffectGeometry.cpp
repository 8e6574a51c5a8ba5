/*
 * Turns effects into one growing list of coloured, textured triangles in world space. The
 * constructor takes the eye and the camera's axes from a view, and they stay fixed afterwards, so
 * a builder belongs to that one view. Particles, lines and trails break down into billboards,
 * streaks and strips, which end, like the ground disc, in AddQuad, where the vertices are
 * appended. Triangles keep the order of the calls and pile up until Clear.
 */
#include "engine/render/EffectGeometry.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The fallback keeps a vector of almost no length from being divided by zero, which would put NaNs
// into the vertices built from it.
glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

} // namespace

EffectGeometry::EffectGeometry(const RenderView& view) : eye_(view.eye) {
    // The rows of the view's rotation are the camera's axes in world space.
    right_ = glm::vec3(view.view[0][0], view.view[1][0], view.view[2][0]);
    up_ = glm::vec3(view.view[0][1], view.view[1][1], view.view[2][1]);
}

void EffectGeometry::AddQuad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                             const glm::vec4& c0, const glm::vec4& c1, const glm::vec4& c2, const glm::vec4& c3) {
    // The corners go around the quad, p0 at uv (0,0) and p2 at (1,1). Triangles 0-1-2 and 0-2-3
    // share that diagonal; the corners are repeated, six vertices a quad, so no index list is
    // needed.
    const EffectVertex v[4] = {{p0, {0, 0}, c0}, {p1, {1, 0}, c1}, {p2, {1, 1}, c2}, {p3, {0, 1}, c3}};
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
}

void EffectGeometry::AddBillboard(const glm::vec3& c, float size, const glm::vec4& color) {
    const glm::vec3 r = right_ * (size * 0.5f), u = up_ * (size * 0.5f);
    AddQuad(c - r - u, c + r - u, c + r + u, c - r + u, color, color, color, color);
}

void EffectGeometry::AddStreak(const glm::vec3& p, const glm::vec3& velocity, float stretch, float size,
                               const glm::vec4& color) {
    const glm::vec3 along = velocity * stretch;
    // A streak shorter than the particle is wide would look squashed, so slow particles stay
    // square. With size 0.1 and stretch 0.05, that means speeds below 2.
    if (glm::length(along) < size) {
        AddBillboard(p, size, color);
        return;
    }
    const glm::vec3 tail = p - along;
    AddStrip(tail, p, size * 0.5f, size, color * glm::vec4(1, 1, 1, 0.2f), color);
}

void EffectGeometry::AddStrip(const glm::vec3& a, const glm::vec3& b, float widthA, float widthB,
                              const glm::vec4& colorA, const glm::vec4& colorB) {
    const glm::vec3 mid = (a + b) * 0.5f;
    // At right angles to both the segment and the line of sight, so the ribbon shows its full
    // width. A segment of no length, or one pointing straight at the eye, gives a zero cross
    // product and takes the camera's right axis.
    const glm::vec3 side = SafeNormalize(glm::cross(b - a, eye_ - mid), right_);
    const glm::vec3 sa = side * (widthA * 0.5f), sb = side * (widthB * 0.5f);
    AddQuad(a - sa, a + sa, b + sb, b - sb, colorA, colorA, colorB, colorB);
}

void EffectGeometry::AddGroundDisc(const glm::vec3& c, float radius, const glm::vec4& color) {
    const glm::vec3 x(radius, 0, 0), z(0, 0, radius);
    AddQuad(c - x - z, c - x + z, c + x + z, c + x - z, color, color, color, color);
}

void EffectGeometry::AddParticles(const ParticleSystem& system) {
    const ParticleSettings& s = system.main;
    const float scale = system.transform().lossyScale().x;
    for (const Particle& p : system.particles()) {
        // A particle without a lifetime counts as finished, which also avoids dividing by zero.
        const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const glm::vec4 color = glm::mix(s.startColor, s.endColor, t);
        const float size = p.size * scale * glm::mix(1.0f, s.endSizeFactor, t);
        if (s.stretch > 0) AddStreak(p.position, p.velocity, s.stretch, size, color);
        else AddBillboard(p.position, size, color);
    }
}

void EffectGeometry::AddLine(const LineRenderer& line) {
    AddStrip(line.WorldPosition(0), line.WorldPosition(1), line.startWidth, line.endWidth, line.startColor,
             line.endColor);
}

void EffectGeometry::AddTrail(const TrailRenderer& trail) {
    const auto& points = trail.points();
    // One point spans no segment, and the functions below divide by the trail's time.
    if (points.size() < 2 || trail.time <= 0) return;
    const double now = Time::time();
    auto width = [&](double born) {
        const float t = std::clamp(float((now - born) / trail.time), 0.0f, 1.0f);
        return glm::mix(trail.startWidth, trail.endWidth, t);
    };
    auto color = [&](double born) {
        const float t = std::clamp(float((now - born) / trail.time), 0.0f, 1.0f);
        return glm::mix(trail.startColor, trail.endColor, t);
    };
    // Neighbouring strips get the same width and colour at their shared point, so the fade runs on
    // smoothly.
    for (size_t i = 1; i < points.size(); ++i) {
        const TrailPoint& a = points[i - 1];
        const TrailPoint& b = points[i];
        AddStrip(a.position, b.position, width(a.born), width(b.born), color(a.born), color(b.born));
    }
}

} // namespace engine

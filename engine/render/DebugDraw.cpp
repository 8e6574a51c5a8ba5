/*
 * Collects coloured lines for a debug view from direct calls and from registered providers. Boxes,
 * spheres and capsules are all broken down into Line, the one place that stores anything and that
 * drops lines while drawing is off. CollectFrame runs the providers, then hands the list over and
 * empties it. All of it shares one state with no locking, so calls must come from one thread.
 */
#include "engine/render/DebugDraw.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

struct DebugState {
    bool enabled = false;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> providers;
    std::vector<DebugLine> lines;
};

DebugState& State() {
    static DebugState state;
    return state;
}

// u and v must be unit vectors at right angles, spanning the circle's plane. The last segment ends
// at a full turn, which closes the ring.
void Circle(const glm::vec3& c, const glm::vec3& u, const glm::vec3& v, float r, const glm::vec4& color) {
    constexpr int kSegments = 20;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = glm::two_pi<float>() * float(i) / kSegments;
        const float a1 = glm::two_pi<float>() * float(i + 1) / kSegments;
        DebugDraw::Line(c + r * (std::cos(a0) * u + std::sin(a0) * v), c + r * (std::cos(a1) * u + std::sin(a1) * v),
                        color);
    }
}

} // namespace

void DebugDraw::Line(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color) {
    if (State().enabled) State().lines.push_back({a, b, color});
}

void DebugDraw::Box(const glm::vec3& center, const glm::vec3& h, const glm::quat& rotation, const glm::vec4& color) {
    glm::vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
        const glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corner[i] = center + rotation * local;
    }
    // Joins each corner to those with one more bit set, so each of the 12 edges is drawn once:
    // corner 0 starts three, corner 7 none.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) Line(corner[i], corner[i | bit], color);
}

void DebugDraw::Sphere(const glm::vec3& center, float radius, const glm::vec4& color) {
    Circle(center, {1, 0, 0}, {0, 1, 0}, radius, color);
    Circle(center, {0, 1, 0}, {0, 0, 1}, radius, color);
    Circle(center, {1, 0, 0}, {0, 0, 1}, radius, color);
}

void DebugDraw::Capsule(const glm::vec3& center, const glm::vec3& axis, float halfHeight, float radius,
                        const glm::vec4& color) {
    const glm::vec3 a = glm::normalize(axis);
    // A cross product with a nearly parallel vector is close to zero and cannot be normalized, so
    // a steep axis is crossed with x instead of y.
    const glm::vec3 u = glm::normalize(glm::abs(a.y) < 0.9f ? glm::cross(a, glm::vec3(0, 1, 0)) : glm::cross(a, glm::vec3(1, 0, 0)));
    const glm::vec3 v = glm::cross(a, u);
    const glm::vec3 top = center + a * halfHeight, bottom = center - a * halfHeight;
    Circle(top, u, v, radius, color);
    Circle(bottom, u, v, radius, color);
    Sphere(top, radius, color);
    Sphere(bottom, radius, color);
    for (const glm::vec3& side : {u, -u, v, -v}) Line(top + side * radius, bottom + side * radius, color);
}

bool DebugDraw::enabled() { return State().enabled; }
void DebugDraw::SetEnabled(bool enabled) {
    State().enabled = enabled;
    if (!enabled) State().lines.clear();
}

int DebugDraw::AddProvider(std::function<void()> provider) {
    // Ids start at 1, which leaves 0 free to mean no provider.
    const int id = State().nextId++;
    State().providers.emplace_back(id, std::move(provider));
    return id;
}

void DebugDraw::RemoveProvider(int id) {
    auto& p = State().providers;
    for (auto it = p.begin(); it != p.end(); ++it)
        if (it->first == id) {
            p.erase(it);
            return;
        }
}

std::vector<DebugLine> DebugDraw::CollectFrame() {
    DebugState& s = State();
    if (s.enabled) {
        const auto providers = s.providers; // a provider may add or remove providers
        for (const auto& [id, provider] : providers) provider();
    }
    std::vector<DebugLine> out;
    out.swap(s.lines);
    return out;
}

// Also forgets the providers, turns drawing off and restarts the ids at 1.
void DebugDraw::Reset() { State() = DebugState{}; }

} // namespace engine

/*
 * Draws the outlines of colliders and the navigation mesh through DebugDraw. Install registers the
 * two drawing functions as providers, so they run when a frame's lines are collected with the view
 * on. Shapes are read from the world on every run, so nothing is cached between frames. The only
 * state kept is the two provider ids that Uninstall needs.
 */
#include "engine/render/DebugViews.h"

#include <algorithm>

#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr glm::vec4 kSolid{0.2f, 1.0f, 0.3f, 1};
constexpr glm::vec4 kTrigger{1.0f, 0.9f, 0.2f, 1};
constexpr glm::vec4 kNavigation{0.3f, 0.6f, 1.0f, 1};

int g_colliders = 0, g_navigation = 0;

// The largest size without its sign, so a mirrored axis still gives a positive radius.
float MaxOf(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

void DrawCollider(const Collider& c) {
    const Transform& t = c.transform();
    const glm::vec4 color = c.isTrigger() ? kTrigger : kSolid;
    const glm::vec3 scale = t.lossyScale();
    const glm::vec3 center = t.TransformPoint(c.center());
    switch (c.shape()) {
    case ColliderShape::Box:
        DebugDraw::Box(center, static_cast<const BoxCollider&>(c).size() * scale * 0.5f, t.rotation(), color);
        break;
    case ColliderShape::Sphere:
        DebugDraw::Sphere(center, static_cast<const SphereCollider&>(c).radius() * MaxOf(scale), color);
        break;
    case ColliderShape::Capsule: {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        glm::vec3 axis(0);
        axis[cap.direction()] = 1;
        const float axisScale = std::abs(scale[cap.direction()]);
        glm::vec3 others = glm::abs(scale);
        // The capsule's own axis must not widen it, so only the other two scales count towards the
        // radius.
        others[cap.direction()] = 0;
        const float radius = cap.radius() * MaxOf(others);
        // Height includes the caps, so the radius is taken off. Height 2 and radius 0.5 along y at
        // scale (1, 2, 1) give 2 * 2 * 0.5 - 0.5 = 1.5. A capsule shorter than its caps gets 0 and
        // is drawn as a sphere.
        const float half = std::max(cap.height() * axisScale * 0.5f - radius, 0.0f);
        DebugDraw::Capsule(center, glm::normalize(t.TransformDirection(axis)), half, radius, color);
        break;
    }
    case ColliderShape::Mesh: {
        const auto& mesh = static_cast<const MeshCollider&>(c);
        const auto& v = mesh.vertices();
        const auto& i = mesh.indices();
        // Each three indices form a triangle, and an incomplete group at the end is skipped. The %
        // 3 joins the last corner back to the first.
        for (size_t k = 0; k + 2 < i.size(); k += 3)
            for (int e = 0; e < 3; ++e)
                DebugDraw::Line(t.TransformPoint(v[size_t(i[k + size_t(e)])]),
                                t.TransformPoint(v[size_t(i[k + size_t((e + 1) % 3)])]), color);
        break;
    }
    }
}

} // namespace

void DebugViews::DrawColliders() {
    if (!World::Exists()) return;
    for (Collider* c : FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) DrawCollider(*c);
}

void DebugViews::DrawNavigationMesh() {
    NavigationWorld* nav = NavigationWorld::Find();
    if (!nav || !nav->hasMesh()) return;
    const std::vector<glm::vec3> t = nav->Triangles();
    const glm::vec3 lift(0, 0.05f, 0); // just above the ground it lies on
    for (size_t k = 0; k + 2 < t.size(); k += 3)
        for (int e = 0; e < 3; ++e) DebugDraw::Line(t[k + size_t(e)] + lift, t[k + size_t((e + 1) % 3)] + lift, kNavigation);
}

void DebugViews::Install() {
    // Removing the earlier providers first keeps a second Install from drawing everything twice.
    Uninstall();
    g_colliders = DebugDraw::AddProvider(&DebugViews::DrawColliders);
    g_navigation = DebugDraw::AddProvider(&DebugViews::DrawNavigationMesh);
}

void DebugViews::Uninstall() {
    // Zero means not installed, so calling this without Install, or twice, does nothing.
    if (g_colliders) DebugDraw::RemoveProvider(g_colliders);
    if (g_navigation) DebugDraw::RemoveProvider(g_navigation);
    g_colliders = g_navigation = 0;
}

} // namespace engine

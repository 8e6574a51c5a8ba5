/*
 * Gathers ground and obstacles from the scene and obtains a navigation tile for them by the
 * cheapest route: the tile of the last build, a prebuilt one, or a build on the spot. Prebuild and
 * Scan gather in the same way and compare input exactly, so a single moved coordinate means a new
 * build. Scan hands the tile to the navigation world, or logs why there is none.
 */
#include "engine/navigation/NavMeshGraph.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCut.h"
#include "engine/navigation/NavMeshPrebuilds.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A layer outside 0 to 31 matches no mask, which also keeps the shift valid. Mask 5 has bits 0 and
// 2 set and so accepts layers 0 and 2.
bool InMask(const Collider* c, int mask) {
    const int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

// The eight world corners of a collider's box: its own box for a box collider, else its world bounds.
std::vector<glm::vec3> BoxCorners(const Collider* c) {
    // Both branches number the corners as AddBox's face table expects, with bits 0, 1 and 2 for
    // the high x, y and z sides. Only a box collider keeps its rotation; other shapes give an
    // axis-aligned box.
    std::vector<glm::vec3> corners;
    if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
        const glm::mat4& m = c->transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            corners.push_back(glm::vec3(m * glm::vec4(c->center() + box->size() * sign, 1.0f)));
        }
        return corners;
    }
    glm::vec3 lo, hi;
    c->GetWorldBounds(lo, hi);
    for (int i = 0; i < 8; ++i) corners.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    return corners;
}

void AddGround(NavMeshGeometry& g, const Collider* c) {
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
        const glm::mat4& m = c->transform().localToWorldMatrix();
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        // An incomplete triple at the end is ignored: seven indices give two triangles.
        for (size_t t = 0; t + 2 < idx.size(); t += 3)
            g.AddTriangle(glm::vec3(m * glm::vec4(v[idx[t]], 1)), glm::vec3(m * glm::vec4(v[idx[t + 1]], 1)),
                          glm::vec3(m * glm::vec4(v[idx[t + 2]], 1)));
        return;
    }
    const auto corners = BoxCorners(c);
    g.AddBox(corners.data());
}

// A total order over obstacles, so that the same obstacles found in another order compare equal.
bool ObstacleBefore(const NavMeshGeometry::Obstacle& a, const NavMeshGeometry::Obstacle& b) {
    if (a.minY != b.minY) return a.minY < b.minY;
    if (a.maxY != b.maxY) return a.maxY < b.maxY;
    // Equal heights fall through to the outlines, compared point by point with x before y. glm
    // vectors have no less-than operator, hence the comparison passed in.
    return std::lexicographical_compare(a.footprint.begin(), a.footprint.end(), b.footprint.begin(), b.footprint.end(),
                                        [](const glm::vec2& p, const glm::vec2& q) {
                                            return p.x != q.x ? p.x < q.x : p.y < q.y;
                                        });
}

} // namespace

NavMeshGraph::NavMeshGraph() = default;
NavMeshGraph::~NavMeshGraph() = default;

NavMeshGeometry NavMeshGraph::Gather() {
    NavMeshGeometry geometry;
    PhysicsWorld& physics = PhysicsWorld::Current();
    physics.Sync();
    for (const Collider* c : gameObject()->GetComponentsInChildren<Collider>())
        if (c->isActiveAndEnabled() && !c->isTrigger() && InMask(c, walkableMask_)) AddGround(geometry, c);
    for (const Collider* c : physics.colliders()) {
        if (c->isTrigger()) continue;
        // A collider at or below this object that matches the walkable mask is ground and never
        // also an obstacle, even if its layer is in both masks. One that misses the walkable mask
        // can still be an obstacle.
        const bool mine = &c->transform() == &transform() || c->transform().IsChildOf(&transform());
        if (!(mine && InMask(c, walkableMask_)) && InMask(c, obstacleMask_)) geometry.AddObstacle(BoxCorners(c));
    }
    for (const NavMeshCut* cut : World::Current().FindObjectsOfType<NavMeshCut>())
        if (cut->isActiveAndEnabled()) geometry.AddObstacle(cut->WorldCorners());
    std::sort(geometry.obstacles.begin(), geometry.obstacles.end(), ObstacleBefore);
    return geometry;
}

void NavMeshGraph::Prebuild() {
    NavMeshGeometry geometry = Gather();
    // A scan of this input would reuse this graph's own tile, so there is nothing to ask for. The
    // pointer is tested first because the stored settings mean nothing without a build.
    if (builtGeometry_ && builtSettings_ == settings_ && *builtGeometry_ == geometry) return;
    NavMeshPrebuilds::Current().Request(std::move(geometry), settings_);
}

bool NavMeshGraph::Scan() {
    NavMeshGeometry geometry = Gather();
    std::vector<unsigned char> tile;
    std::string error;
    const bool unchanged = builtGeometry_ && builtSettings_ == settings_ && *builtGeometry_ == geometry;
    // Find, unlike Current, does not add the system, so scanning alone never creates it.
    NavMeshPrebuilds* prebuilds = unchanged ? nullptr : NavMeshPrebuilds::Find();
    if (unchanged) {
        // Copied, because the tile is moved away below while the stored one must serve later
        // scans.
        tile = builtTile_;
    } else if (prebuilds && prebuilds->Take(geometry, settings_, tile)) {
        builtGeometry_ = std::make_unique<NavMeshGeometry>(std::move(geometry));
        builtSettings_ = settings_;
        builtTile_ = tile;
    } else {
        // Forgetting the old build first means a failure leaves no geometry behind: the check
        // below sees the null pointer, and the next scan tries again.
        builtGeometry_.reset();
        // Counts attempts, including builds that fail.
        ++meshBuilds_;
        if (NavMeshBuilder::Build(geometry, settings_, tile, error)) {
            builtGeometry_ = std::make_unique<NavMeshGeometry>(std::move(geometry));
            builtSettings_ = settings_;
            builtTile_ = tile;
        }
    }
    // When the build failed, the short circuit skips SetMesh, so the empty tile is not handed
    // over. If SetMesh itself refuses, the error text is still empty and the general reason is
    // logged.
    if (!builtGeometry_ || !NavigationWorld::Current().SetMesh(std::move(tile))) {
        Log::Error("The walkable graph of '" + gameObject()->name() + "' could not be built: " +
                   (error.empty() ? std::string("the mesh was rejected") : error));
        return false;
    }
    return true;
}

} // namespace engine

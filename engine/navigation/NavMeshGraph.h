#pragma once
// A map's walkable graph. Scan() rebuilds the navigation mesh from the geometry as it stands now:
// - ground: the colliders of this object and its descendants whose layer is in walkableMask
//   (box, mesh; spheres and capsules count as their bounding boxes); surfaces flatter than the
//   agents' maximum slope are walkable;
// - obstacles: active colliders anywhere whose layer is in obstacleMask, and every active
//   NavMeshCut; each removes the ground under its footprint, plus the agents' radius around it.
// The newest scan of any graph is the mesh every path agent walks on. A scan of a small map takes a
// few milliseconds, so maps rescan when they are placed; a scan that finds the geometry and settings
// of this graph's last build unchanged (a pooled map placed where it was before, the rescan after
// placing) installs that build's mesh again without building, and one that finds a mesh prebuilt
// from equal geometry (NavMeshPrebuilds) installs that one.
#include <memory>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshGraph : public Component {
public:
    NavMeshGraph();
    ~NavMeshGraph() override;

    int walkableMask() const { return walkableMask_; }
    void SetWalkableMask(int mask) { walkableMask_ = mask; }
    int obstacleMask() const { return obstacleMask_; }
    void SetObstacleMask(int mask) { obstacleMask_ = mask; }
    NavMeshBuildSettings& settings() { return settings_; }

    // Rebuilds and installs the mesh. False (and an error naming the object) when nothing walkable
    // was found; the previous mesh then stays in use.
    bool Scan();
    // Asks for a build of the geometry as it stands now on a worker (NavMeshPrebuilds), without
    // installing anything: a later scan of the same geometry then finds it built.
    void Prebuild();
    // Scans that had to build a mesh (the others reused the last one).
    int meshBuilds() const { return meshBuilds_; }

private:
    // The scan's input, in an order that does not depend on the physics world's history: ground
    // in hierarchy order, obstacles sorted, so equal geometry compares equal.
    NavMeshGeometry Gather();

    int walkableMask_ = ~0;
    int obstacleMask_ = 0;
    NavMeshBuildSettings settings_;
    // The input and result of the last build.
    std::unique_ptr<NavMeshGeometry> builtGeometry_;
    NavMeshBuildSettings builtSettings_;
    std::vector<unsigned char> builtTile_;
    int meshBuilds_ = 0;
};

} // namespace engine

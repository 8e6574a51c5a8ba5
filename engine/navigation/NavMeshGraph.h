#pragma once
// A map's walkable graph. Scan() rebuilds the navigation mesh from the geometry as it stands now:
// - ground: the colliders of this object and its descendants whose layer is in walkableMask
//   (box, mesh; spheres and capsules count as their bounding boxes); surfaces flatter than the
//   agents' maximum slope are walkable;
// - obstacles: active colliders anywhere whose layer is in obstacleMask, and every active
//   NavMeshCut; each removes the ground under its footprint, plus the agents' radius around it.
// The newest scan of any graph is the mesh every path agent walks on. A scan of a small map takes a
// few milliseconds, so maps rescan when they are placed.
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshGraph : public Component {
public:
    int walkableMask() const { return walkableMask_; }
    void SetWalkableMask(int mask) { walkableMask_ = mask; }
    int obstacleMask() const { return obstacleMask_; }
    void SetObstacleMask(int mask) { obstacleMask_ = mask; }
    NavMeshBuildSettings& settings() { return settings_; }

    // Rebuilds and installs the mesh. False (and an error naming the object) when nothing walkable
    // was found; the previous mesh then stays in use.
    bool Scan();

private:
    int walkableMask_ = ~0;
    int obstacleMask_ = 0;
    NavMeshBuildSettings settings_;
};

} // namespace engine

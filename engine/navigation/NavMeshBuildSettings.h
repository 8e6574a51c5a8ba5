#pragma once
// How a walkable mesh is built: voxel sizes and the size of the agents it is built for (world
// units, degrees). Smaller cells follow the geometry more closely and cost more to build.
namespace engine {

struct NavMeshBuildSettings {
    float cellSize = 0.25f;     // horizontal voxel edge
    float cellHeight = 0.1f;    // vertical voxel edge
    float agentRadius = 0.5f;   // the mesh keeps this far from walls, edges and obstacles
    float agentHeight = 2.0f;   // clearance under overhangs
    float agentMaxClimb = 0.4f; // steps up to this height are walked over
    float agentMaxSlope = 45.0f;

    bool operator==(const NavMeshBuildSettings&) const = default;
};

} // namespace engine

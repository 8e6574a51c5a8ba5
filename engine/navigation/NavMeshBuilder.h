#pragma once
// Internal to engine/navigation: turns world-space triangles and obstacle footprints into the
// data of one Detour navigation-mesh tile (Recast's voxel pipeline).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

struct NavMeshGeometry {
    struct Obstacle {
        std::vector<glm::vec2> footprint; // convex, in the xz plane
        float minY = 0, maxY = 0;
        bool operator==(const Obstacle&) const = default;
    };
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles; // three vertex indices each
    std::vector<Obstacle> obstacles;

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // The box whose eight corners are given (any order); its top faces are walkable.
    void AddBox(const glm::vec3 corners[8]);
    // An obstacle covering these points: their xz convex hull over their height range.
    void AddObstacle(const std::vector<glm::vec3>& points);

    bool operator==(const NavMeshGeometry&) const = default;
};

class NavMeshBuilder {
public:
    // The tile's bytes (Detour's format) in `tile`. False with a reason in `error` when the input
    // has no walkable surface or a build stage fails.
    static bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                      std::vector<unsigned char>& tile, std::string& error);
};

} // namespace engine

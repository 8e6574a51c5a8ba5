/*
 * Collects world-space triangles and obstacle outlines, then turns them into the bytes of one
 * Detour tile. The build voxelises the triangles, cuts the obstacles out, shrinks the surface by
 * the agents' radius, traces regions into polygons and packs those. Each stage reads what the one
 * before it produced, so their order is fixed. A stage that fails ends the build with a reason and
 * an empty tile.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine {
namespace {

// Detour's query filter accepts a polygon only if its flags share a bit with the filter's include
// flags, so a polygon left at 0 is never walked on.
constexpr unsigned short kWalkableFlag = 1;

// Recast's heap objects, freed by their own functions.
struct RecastObjects {
    // Allocated together and freed by the destructor, so that each early return in Build releases
    // them all.
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* mesh = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastObjects() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(mesh);
        rcFreePolyMeshDetail(detail);
    }
};

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero when the points
// are in line. For (0,0), (1,0), (0,1) it is 1 * 1 - 0 * 0 = 1.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain, counter-clockwise.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> p) {
    // Sorting by x, then y, gives the chain its left-to-right order and puts equal points side by
    // side, which unique needs to drop them.
    std::sort(p.begin(), p.end(), [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    // Fewer than three distinct points enclose no area; they are returned as they are, and
    // MarkObstacles skips such a footprint.
    if (p.size() < 3) return p;
    std::vector<glm::vec2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The upper chain runs back from the rightmost point. The bound t keeps its pops from eating
    // into the finished lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped: a square's
    // four corners fill five entries and four remain. Points all in line shrink to two.
    hull.resize(k - 1);
    return hull;
}

// Converts world units into the voxel counts Recast works in. The geometry needs at least one
// vertex, since the bounds are read from the first one on.
rcConfig MakeConfig(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the agent: clearance and radius up, climb down. With the default
    // settings this gives 2.0 / 0.1 = 20 cells of height, 0.4 / 0.1 = 4 of climb and 0.5 / 0.25 =
    // 2 of radius.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    // Region areas count cells, so their world size changes with the cell size: at 0.25 a cell, 64
    // cells cover 4 square units and 400 cover 25. Isolated regions below the first are dropped;
    // those below the second are merged into neighbours where possible.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = 6;
    c.detailSampleDist = 6.0f * c.cs;
    c.detailSampleMaxError = 1.0f * c.ch;
    rcCalcBounds(&g.vertices[0].x, static_cast<int>(g.vertices.size()), c.bmin, c.bmax);
    // Room above the ground for the agents' clearance test.
    c.bmax[1] += s.agentHeight;
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

void MarkObstacles(rcContext& ctx, const NavMeshGeometry& g, const rcConfig& c, rcCompactHeightfield& chf) {
    for (const auto& o : g.obstacles) {
        if (o.footprint.size() < 3) continue;
        std::vector<float> verts;
        // A footprint's y holds world z, hence its place as the third component.
        for (const glm::vec2& p : o.footprint) verts.insert(verts.end(), {p.x, o.minY, p.y});
        // Reach down by a step so the ground the obstacle stands on is cut as well.
        rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(o.footprint.size()), o.minY - c.walkableClimb * c.ch,
                             o.maxY, RC_NULL_AREA, chf);
    }
}

} // namespace

void NavMeshGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Vertices are not shared between triangles, so the new indices are simply the next three.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void NavMeshGeometry::AddBox(const glm::vec3 corners[8]) {
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z (local axes). Faces wound so that the
    // normals point out; Recast takes counter-clockwise triangles seen from above as walkable.
    static const int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), corners, corners + 8);
    for (const auto& f : kFaces) {
        // Each face is split along the diagonal from its first to its third corner, keeping the
        // winding: the top face 2, 6, 7, 3 becomes 2, 6, 7 and 2, 7, 3.
        triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2]});
        triangles.insert(triangles.end(), {base + f[0], base + f[2], base + f[3]});
    }
}

void NavMeshGeometry::AddObstacle(const std::vector<glm::vec3>& points) {
    if (points.empty()) return;
    Obstacle o;
    std::vector<glm::vec2> flat;
    // The height range starts from a real point, which is why an empty list has to return first.
    o.minY = o.maxY = points[0].y;
    for (const glm::vec3& p : points) {
        flat.emplace_back(p.x, p.z);
        o.minY = std::min(o.minY, p.y);
        o.maxY = std::max(o.maxY, p.y);
    }
    o.footprint = ConvexHull(std::move(flat));
    obstacles.push_back(std::move(o));
}

bool NavMeshBuilder::Build(const NavMeshGeometry& g, const NavMeshBuildSettings& s, std::vector<unsigned char>& tile,
                           std::string& error) {
    // Cleared before the first check, so a failed build never leaves an earlier tile behind.
    tile.clear();
    if (g.triangles.empty()) {
        error = "no walkable geometry";
        return false;
    }
    // False switches off the context's logging and timers; failures are reported through the error
    // text instead.
    rcContext ctx(false);
    const rcConfig c = MakeConfig(g, s);
    RecastObjects r;
    const float* verts = &g.vertices[0].x;
    const int nv = static_cast<int>(g.vertices.size());
    const int nt = static_cast<int>(g.triangles.size() / 3);

    // Voxelise: walkable triangles by slope, then the filters that make steps and ledges sensible.
    if (!rcCreateHeightfield(&ctx, *r.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
        error = "the height field could not be made";
        return false;
    }
    // Zero is Recast's null area. The marking step changes only triangles within the slope limit,
    // so steeper ones stay unwalkable but are still rasterised as solid.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, verts, nv, g.triangles.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, g.triangles.data(), areas.data(), nt, *r.solid, c.walkableClimb)) {
        error = "the geometry could not be rasterised";
        return false;
    }
    // The first filter makes low spans walkable and the next two take walkability away, so it must
    // run first or it could undo their work.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *r.solid);

    // Walkable surface: obstacles cut out before erosion, so agents keep their radius from them too.
    if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *r.solid, *r.compact)) {
        error = "the compact height field could not be made";
        return false;
    }
    MarkObstacles(ctx, g, c, *r.compact);
    // The distance field is taken after erosion so that it describes the shrunken surface, and
    // before the regions, which are grown from it.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *r.compact) || !rcBuildDistanceField(&ctx, *r.compact) ||
        !rcBuildRegions(&ctx, *r.compact, 0, c.minRegionArea, c.mergeRegionArea)) {
        error = "walkable regions could not be built";
        return false;
    }

    // Polygons and their height detail.
    if (!rcBuildContours(&ctx, *r.compact, c.maxSimplificationError, c.maxEdgeLen, *r.contours) ||
        !rcBuildPolyMesh(&ctx, *r.contours, c.maxVertsPerPoly, *r.mesh) ||
        !rcBuildPolyMeshDetail(&ctx, *r.mesh, *r.compact, c.detailSampleDist, c.detailSampleMaxError, *r.detail)) {
        error = "polygons could not be built";
        return false;
    }
    // Recast's stages can succeed with nothing left, for example when erosion removes a strip
    // narrower than the agent.
    if (r.mesh->npolys == 0) {
        error = "no walkable surface is left (agent too large for the geometry?)";
        return false;
    }
    // Recast leaves the polygon flags for the caller to fill in.
    for (int i = 0; i < r.mesh->npolys; ++i) r.mesh->flags[i] = r.mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    // Detour's tile.
    dtNavMeshCreateParams p{};
    // The parameters only borrow the arrays held by r, so r must outlive the call that packs them.
    p.verts = r.mesh->verts;
    p.vertCount = r.mesh->nverts;
    p.polys = r.mesh->polys;
    p.polyAreas = r.mesh->areas;
    p.polyFlags = r.mesh->flags;
    p.polyCount = r.mesh->npolys;
    p.nvp = r.mesh->nvp;
    p.detailMeshes = r.detail->meshes;
    p.detailVerts = r.detail->verts;
    p.detailVertsCount = r.detail->nverts;
    p.detailTris = r.detail->tris;
    p.detailTriCount = r.detail->ntris;
    // Detour takes the agent's sizes in world units here, not the voxel counts in the config.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, r.mesh->bmin);
    rcVcopy(p.bmax, r.mesh->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        error = "the navigation mesh data could not be made";
        return false;
    }
    // Detour allocated this block, so it is copied for the caller and released with Detour's own
    // function.
    tile.assign(data, data + size);
    dtFree(data);
    return true;
}

} // namespace engine

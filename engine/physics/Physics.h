#pragma once
// Physics queries against every enabled collider of active objects.
//
// Common rules:
// - `layerMask` selects layers (layer n has mask 1 << n); kAllLayers sees every layer.
// - Trigger colliders are never reported.
// - Each query first syncs the colliders that moved, so it sees the transforms as they are now.
// - Directions need not be unit length; a zero direction finds nothing.
// - A swept shape (sphere, box) that already overlaps a collider where it starts reports that
//   collider at distance 0, with the sweep's start as the point and the reversed direction as the
//   normal. Other hits carry the travelled distance, the contact point and the surface normal.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // First collider along the ray within maxDistance.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kAllLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers);
    // First collider on the segment from start to end.
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, int layerMask = kAllLayers);

    // First collider met by a sphere swept from origin along direction over maxDistance.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kAllLayers);
    // First collider met by a box (half extents, orientation) swept from center along direction.
    static bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                        RaycastHit& hit, const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                        float maxDistance = kInfinity, int layerMask = kAllLayers);
    // Every collider the swept box meets, one record each (its first contact), in no particular order.
    static std::vector<RaycastHit> BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                              const glm::vec3& direction,
                                              const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                              float maxDistance = kInfinity, int layerMask = kAllLayers);
    // The same into `results` (replaced), whose storage is reused: a scan made every frame allocates
    // nothing once the vector has grown to its usual size.
    static void BoxCastAllNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                                   std::vector<RaycastHit>& results, const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                   float maxDistance = kInfinity, int layerMask = kAllLayers);
    // Room in the queries' kept lists for `most` colliders a query meets, so that one meeting that
    // many (a crowd in the front box) takes no heap; a battle reserves for its bodies at set-up.
    static void ReserveHits(std::size_t most);

    // Every collider overlapping the box, once each, in no particular order.
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                             int layerMask = kAllLayers);
    // Whether any collider overlaps the box.
    static bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents,
                         const glm::quat& orientation = glm::quat(1, 0, 0, 0), int layerMask = kAllLayers);

    // Sweeps and rays of infinite reach are cut at this distance.
    static constexpr float kMaxReach = 1.0e5f;

    // Time spent inside the queries above while timing is on (off by default, when a query pays one
    // untaken branch for it). Nested queries count once. The benchmarks read it to cost a frame's
    // queries together.
    struct QueryStats {
        std::int64_t queries = 0;
        double seconds = 0;
    };
    static void SetQueryTiming(bool on);
    static QueryStats queryStats();
    static void ResetQueryStats();
};

} // namespace engine

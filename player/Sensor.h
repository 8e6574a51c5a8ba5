#pragma once
// A reusable physics probe on a child object: Scan() asks what lies ahead of its transform with
// one of six shapes, all starting at the sensor's position, running along its forward direction
// and turned by its rotation. Passive: each Scan() casts anew; owners read `info` and `hits`.
//
// Shapes (L = raycastLength, s = L / boxSlices, the depth of a swept box):
//   LineCast     the segment from the position to L ahead; first hit into `info`
//   BoxCast      a box of thinDimension's section (needs customThinDimension), swept over L - s/2;
//                if that finds nothing, a box of raycastThin's square section on the same path
//   SphereCast   a sphere of radius raycastThin swept over L
//   CheckBox     an overlap of a box of depth L centred on the position: yes or no, `info` untouched
//   CurvedCast   `resolution` segments along an arc of `arcAngle` and `radius` that starts at the
//                position and bends first toward the sensor's up; the first segment that hits wins
//   FullBoxCast  the swept box of BoxCast (its one section) collecting every hit into `hits`,
//                nearest first; `info` is the nearest
// Swept boxes start half a slice behind the position, so their leading face stops exactly L ahead,
// as far as the line reaches. Every shape sees only `hitMask` and never triggers. A failed scan
// leaves `info` (and `hits`, except for FullBoxCast, which always replaces them) as they were.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

class Sensor : public engine::Component {
public:
    enum class Type : int { LineCast = 0, BoxCast = 1, SphereCast = 2, CheckBox = 3, CurvedCast = 4, FullBoxCast = 5 };

    // Editor values.
    int hitMask = 0;
    Type raycastType = Type::LineCast;
    float raycastLength = 1.0f;
    float raycastThin = 1.0f;   // sphere radius; edge of the square box section
    engine::Transform* cachedTransform = nullptr;
    int resolution = 5;          // CurvedCast segments [>= 1 to reach anything]
    float arcAngle = 4.712389f;  // radians: three quarters of a turn
    float radius = 0.5f;         // of the CurvedCast arc
    bool customThinDimension = false;
    glm::vec2 thinDimension{0.0f}; // full width (x) and height (y) of the box section
    int boxSlices = 12;            // [>= 1 for the box shapes to reach anything]

    // Results of the last scan.
    engine::RaycastHit info;
    std::vector<engine::RaycastHit> hits;

    bool Scan();
    // This frame's scan: the first call in a frame scans, later calls in the same frame give its
    // answer (so does a Scan() made earlier in the frame). For what only shows what the sensor sees
    // (the aim marker, the laser), which would otherwise cast the same line twice a frame.
    bool ScanOncePerFrame();
    // Room for `most` hits here and in the queries' lists, so that a scan meeting that many
    // needs no heap.
    void ReserveHits(std::size_t most);
    bool Hit() const { return hit_; }
    void SetHit(bool hit) { hit_ = hit; }

    // 1 at the sensor, 0 at full reach, from the current position to `info`'s point; 0 without a hit.
    float Percent() const;
    // From the current position to `info`'s point. Throws std::logic_error when there is no hit:
    // callers check Hit() first.
    float DistanceFromStart() const;

protected:
    void Awake() override;

private:
    engine::Transform& Own() const;
    bool CastLine(const glm::vec3& from, const glm::vec3& to);
    bool CastBox(const glm::vec3& p, const glm::vec3& f, const glm::quat& r);
    bool CastSphere(const glm::vec3& p, const glm::vec3& f);
    bool CheckBoxOverlap(const glm::vec3& p, const glm::quat& r) const;
    bool CastCurve(const glm::vec3& p, const glm::vec3& f, const glm::vec3& u);
    bool CastFullBox(const glm::vec3& p, const glm::vec3& f, const glm::quat& r);
    glm::vec2 BoxSection() const;

    bool hit_ = false;
    std::int64_t scannedFrame_ = -1; // the frame of the last Scan()
};

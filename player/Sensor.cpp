/*
 * Turns the sensor's present pose into one physics query and keeps the verdict. Scan() reads
 * position, forward and rotation once and hands them to the helper for the chosen shape, which
 * passes info or hits to the physics call to be filled. ScanOncePerFrame() lets display code share
 * that verdict within a frame. The two measuring methods then compare the stored point with where
 * the sensor is now, so after the sensor moves their answer changes without a new scan.
 */
#include "player/Sensor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

using engine::Physics;
using engine::RaycastHit;

void Sensor::Awake() { cachedTransform = &transform(); }

// Falls back to the component's own transform while Awake() has not yet filled the cache, so a
// scan made before then still works.
engine::Transform& Sensor::Own() const { return cachedTransform ? *cachedTransform : transform(); }

bool Sensor::ScanOncePerFrame() {
    if (scannedFrame_ != engine::Time::frameCount()) return Scan();
    // The cast would first have brought the collision world up to its transforms. When that
    // happens shapes Bullet's tree (a moving entry's box stretches with its motion since its last
    // update), and the tree's order settles equally near hits of later queries: so it still happens.
    engine::PhysicsWorld::Current().Sync();
    return hit_;
}

bool Sensor::Scan() {
    // Stamped before the cast, so a scan that finds nothing also counts as this frame's answer.
    scannedFrame_ = engine::Time::frameCount();
    // Cleared first because a miss leaves the old hit in info: hit_ is what tells a fresh result
    // from a leftover one.
    hit_ = false;
    const engine::Transform& t = Own();
    const glm::vec3 p = t.position();
    const glm::vec3 f = t.forward();
    const glm::quat r = t.rotation();
    bool found = false;
    switch (raycastType) {
    case Type::LineCast: found = CastLine(p, p + f * raycastLength); break;
    case Type::BoxCast: found = CastBox(p, f, r); break;
    case Type::SphereCast: found = CastSphere(p, f); break;
    case Type::CheckBox: found = CheckBoxOverlap(p, r); break;
    case Type::CurvedCast: found = CastCurve(p, f, t.up()); break;
    case Type::FullBoxCast: found = CastFullBox(p, f, r); break;
    }
    if (found) hit_ = true;
    return hit_;
}

bool Sensor::CastLine(const glm::vec3& from, const glm::vec3& to) { return Physics::Linecast(from, to, info, hitMask); }

glm::vec2 Sensor::BoxSection() const { return customThinDimension ? thinDimension : glm::vec2(raycastThin); }

bool Sensor::CastBox(const glm::vec3& p, const glm::vec3& f, const glm::quat& r) {
    if (!customThinDimension || boxSlices < 1) return false;
    // With a length of 12 and 12 slices, s is 1: the half depth is 0.5 and the sweep 11.5, so the
    // front face ends at 12.
    const float s = raycastLength / static_cast<float>(boxSlices);
    const float reach = raycastLength - s / 2.0f;
    // The chosen section first, then the square one along the same path.
    for (const glm::vec2 section : {thinDimension, glm::vec2(raycastThin)}) {
        const glm::vec3 half(section.x / 2.0f, section.y / 2.0f, s / 2.0f);
        if (Physics::BoxCast(p, half, f, info, r, reach, hitMask)) return true;
    }
    return false;
}

bool Sensor::CastSphere(const glm::vec3& p, const glm::vec3& f) {
    return Physics::SphereCast(p, raycastThin, f, info, raycastLength, hitMask);
}

bool Sensor::CheckBoxOverlap(const glm::vec3& p, const glm::quat& r) const {
    const glm::vec2 section = BoxSection();
    return Physics::CheckBox(p, glm::vec3(section.x / 2.0f, section.y / 2.0f, raycastLength / 2.0f), r, hitMask);
}

bool Sensor::CastCurve(const glm::vec3& p, const glm::vec3& f, const glm::vec3& u) {
    const float step = arcAngle / static_cast<float>(resolution);
    // The centre lies one radius behind the sensor, so angle 0 (cosine 1, sine 0) gives back
    // exactly the sensor's position.
    const glm::vec3 centre = p - f * radius;
    const auto pointAt = [&](int i) {
        const float angle = static_cast<float>(i) * step;
        return centre + radius * (std::cos(angle) * f + std::sin(angle) * u);
    };
    // Neighbouring segments share an end point: 5 segments use points 0 to 5, and the default arc
    // advances about 0.94 radians for each.
    for (int i = 0; i < resolution; ++i)
        if (CastLine(pointAt(i), pointAt(i + 1))) return true;
    return false;
}

void Sensor::ReserveHits(std::size_t most) {
    hits.reserve(most);
    Physics::ReserveHits(most);
}

bool Sensor::CastFullBox(const glm::vec3& p, const glm::vec3& f, const glm::quat& r) {
    if (boxSlices < 1) {
        // Emptied here because the query that would replace the list is skipped, and old hits must
        // not pass for this scan's.
        hits.clear();
        return false;
    }
    const float s = raycastLength / static_cast<float>(boxSlices);
    const glm::vec2 section = BoxSection();
    Physics::BoxCastAllNonAlloc(p, glm::vec3(section.x / 2.0f, section.y / 2.0f, s / 2.0f), f, hits, r,
                                raycastLength - s / 2.0f, hitMask);
    if (hits.empty()) return false;
    // Must come before front() is read, since the nearest hit is taken from the sorted order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    info = hits.front();
    return true;
}

// Straight-line measure: with a length of 10 and a hit 4 away the result is 0.6. It is not
// clamped.
float Sensor::Percent() const {
    if (!hit_) return 0.0f;
    return (raycastLength - glm::distance(Own().position(), info.point)) / raycastLength;
}

float Sensor::DistanceFromStart() const {
    if (!hit_) throw std::logic_error("there was nothing Hit, cannot measure distance. Please check first, if sensor was hit!");
    return glm::distance(Own().position(), info.point);
}

/*
 * Keeps a trail's points oldest first: each late update drops the expired ones, then appends the
 * object's position once it has moved far enough.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::LateUpdate() {
    const double now = Time::time();
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [&](const TrailPoint& p) { return now - p.born >= time; }),
                  points_.end());
    // Expiry comes before this return, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    const glm::vec3 here = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

} // namespace engine

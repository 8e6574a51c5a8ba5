#pragma once
// What a physics query found. The collider is held weakly: a record kept after its collider was
// destroyed reads as "no collider" (and no transform) instead of dangling.
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};   // world point of contact; the sweep's start for a shape overlapping at the start
    glm::vec3 normal{0.0f};  // surface normal at the point, facing the query
    float distance = 0.0f;   // how far the ray or swept shape travelled to the contact
    Ref<Collider> collider;

    // The hit collider's transform, or null when there was no hit or the collider is gone.
    Transform* transform() const;
};

} // namespace engine

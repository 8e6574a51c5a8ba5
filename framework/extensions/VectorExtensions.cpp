/*
 * Drops a transform to world height 0, keeping its x and z.
 */
#include "framework/extensions/VectorExtensions.h"

#include "engine/scene/Transform.h"

namespace Corvane::Core::Runtime::Extensions {

glm::vec3 VectorExtensions::FixY(engine::Transform& transform) {
    glm::vec3 position = transform.position();
    position.y = 0;
    transform.SetPosition(position);
    return position;
}

} // namespace Corvane::Core::Runtime::Extensions

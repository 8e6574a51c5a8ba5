/*
 * Stores the two end points as given and converts them to world space only when asked, so a line
 * in local space follows its object without being set again.
 */
#include "engine/render/LineRenderer.h"

#include <cassert>

#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    assert(index >= 0 && index < positionCount && "a line has two points");
    points_[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    assert(index >= 0 && index < positionCount && "a line has two points");
    return points_[static_cast<size_t>(index)];
}

glm::vec3 LineRenderer::WorldPosition(int index) const {
    const glm::vec3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

} // namespace engine

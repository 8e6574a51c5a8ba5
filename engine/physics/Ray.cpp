/*
 * Turns a screen point into a world ray by unprojecting it at the near and far clip depths and
 * joining the two results.
 */
#include "engine/physics/Ray.h"

namespace engine {

Ray Ray::FromScreenPoint(const glm::vec2& screenPoint, const glm::vec2& screenSize, const glm::mat4& view,
                         const glm::mat4& projection) {
    // Maps pixels to [-1, 1]: x = 960 on a 1920-wide screen gives 0. The max keeps a zero-sized
    // screen from dividing by zero.
    const glm::vec2 ndc = screenPoint / glm::max(screenSize, glm::vec2(1.0f)) * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(projection * view);
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = glm::vec3(nearPoint);
    ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
    return ray;
}

} // namespace engine

/*
 * Works out distance and interpolation one component at a time, keeping no state.
 */
#include "framework/utils/Vector3Utils.h"

#include <cmath>

namespace Corvane::Core::Runtime::Utils {

float Vector3Utils::FastDistance(const glm::vec3& start, const glm::vec3& end) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float dz = end.z - start.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// result may be start or end itself, because each component is written after its last read. A
// percent of 1.5 overshoots end by half the span.
void Vector3Utils::FastLerp(const glm::vec3& start, const glm::vec3& end, float percent, glm::vec3& result) {
    result.x = start.x + (end.x - start.x) * percent;
    result.y = start.y + (end.y - start.y) * percent;
    result.z = start.z + (end.z - start.z) * percent;
}

} // namespace Corvane::Core::Runtime::Utils

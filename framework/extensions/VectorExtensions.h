#pragma once
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace Corvane::Core::Runtime::Extensions {

class VectorExtensions {
public:
    // Puts the transform's world height to 0 and returns its new world position.
    static glm::vec3 FixY(engine::Transform& transform);
};

} // namespace Corvane::Core::Runtime::Extensions

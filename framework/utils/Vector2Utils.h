/*
 * Provides one shared zero vector that callers can bind by reference.
 */
#pragma once
#include <glm/vec2.hpp>

namespace Corvane::Core::Runtime::Utils {

class Vector2Utils {
public:
    static inline const glm::vec2 Zero{0, 0};
};

} // namespace Corvane::Core::Runtime::Utils

/*
 * Supplies ready-made vectors, many of them shaped as scales or single-axis values, plus a
 * distance and an interpolation that take their inputs by reference. The interpolation writes into
 * a vector the caller owns. The constant names follow several different patterns, so check the
 * components before picking one.
 */
#pragma once
// Shared vector constants (set once, never changed) and two copy-free vector functions.
#include <glm/vec3.hpp>

namespace Corvane::Core::Runtime::Utils {

class Vector3Utils {
public:
    static inline const glm::vec3 Zero{0, 0, 0};
    static inline const glm::vec3 One{1, 1, 1};
    // Used as scales, One1, One2 and One3 mirror x, y, and both x and y. The digit only tells them
    // apart and is not a magnitude.
    static inline const glm::vec3 One1{-1, 1, 1};
    // In this pattern the fraction goes on x and y while z stays 1, so a flat object scaled by it
    // keeps its depth.
    static inline const glm::vec3 OneP1{1.1f, 1.1f, 1};
    static inline const glm::vec3 One2{1, -1, 1};
    static inline const glm::vec3 One3{-1, -1, 1};
    static inline const glm::vec3 OneX{1, 0, 0};
    static inline const glm::vec3 OneY{0, 1, 0};
    // 1.5 on y with zeros elsewhere, so it suits adding; as a scale it would flatten x and z.
    static inline const glm::vec3 OneP5Y{0, 1.5f, 0};
    static inline const glm::vec3 ZeroYP5{0, 0.5f, 0};
    // Keeps 1 on x and z, unlike OneP5Y, so as a scale it stretches height alone.
    static inline const glm::vec3 OneYP8{1, 1.8f, 1};
    static inline const glm::vec3 ZeroYP2{0, 0.2f, 0};
    static inline const glm::vec3 ZeroYP3{0, 0.3f, 0};
    static inline const glm::vec3 ZeroYP4{0, 0.4f, 0};
    static inline const glm::vec3 OneP2{1.2f, 1.2f, 1};
    static inline const glm::vec3 OneP25{1.25f, 1.25f, 1};
    static inline const glm::vec3 OneP3{1.3f, 1.3f, 1};
    static inline const glm::vec3 OneP5{1.5f, 1.5f, 1};
    static inline const glm::vec3 OneP6{1.6f, 1.6f, 1};
    static inline const glm::vec3 OneP8{1.8f, 1.8f, 1};
    static inline const glm::vec3 ZeroP1{0.1f, 0.1f, 1};
    static inline const glm::vec3 ZeroP2{0.2f, 0.2f, 1};
    static inline const glm::vec3 ZeroP3{0.3f, 0.3f, 1};
    static inline const glm::vec3 ZeroP35{0.35f, 0.35f, 1};
    static inline const glm::vec3 ZeroP4{0.4f, 0.4f, 1};
    static inline const glm::vec3 ZeroP5{0.5f, 0.5f, 1};
    static inline const glm::vec3 ZeroP6{0.6f, 0.6f, 1};
    static inline const glm::vec3 ZeroP7{0.7f, 0.7f, 1};
    static inline const glm::vec3 ZeroP8{0.8f, 0.8f, 1};
    static inline const glm::vec3 ZeroP9{0.9f, 0.9f, 1};
    // Whole units on z, not a fraction: this is 30 on one axis, while ZeroP3 is 0.3 on x and y.
    static inline const glm::vec3 ZeroP30{0, 0, 30};
    static inline const glm::vec3 P360{0, 0, 360};
    // Fills z as well, as Three does, whereas TwoP2 and TwoP5 leave z at 1.
    static inline const glm::vec3 Two{2, 2, 2};
    static inline const glm::vec3 TwoP2{2.2f, 2.2f, 1};
    static inline const glm::vec3 TwoP5{2.5f, 2.5f, 1};
    static inline const glm::vec3 Three{3, 3, 3};
    static inline const glm::vec3 Other{-0.15f, 0, 0};
    static inline const glm::vec3 Other2{-0.25f, 0, 0};

    // Straight-line distance between two points.
    static float FastDistance(const glm::vec3& start, const glm::vec3& end);
    // result = start + (end - start) * percent, per component; percent is not clamped.
    static void FastLerp(const glm::vec3& start, const glm::vec3& end, float percent, glm::vec3& result);
};

} // namespace Corvane::Core::Runtime::Utils

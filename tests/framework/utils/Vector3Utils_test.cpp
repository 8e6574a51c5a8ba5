/*
 * Checks straight-line distance, interpolation that runs on past both ends, and the constant scale
 * vectors.
 */
#include "framework/utils/Vector3Utils.h"

#include <gtest/gtest.h>

using Corvane::Core::Runtime::Utils::Vector3Utils;

TEST(Vector3Utils, FastDistanceIsTheStraightLineDistance) {
    EXPECT_FLOAT_EQ(Vector3Utils::FastDistance({0, 0, 0}, {3, 4, 0}), 5.0f);
    EXPECT_FLOAT_EQ(Vector3Utils::FastDistance({1, 2, 3}, {1, 2, 3}), 0.0f);
    // sqrt(1 + 4 + 4) = 3, so z counts as well and the signs drop out.
    EXPECT_FLOAT_EQ(Vector3Utils::FastDistance({-1, -2, -2}, {0, 0, 0}), 3.0f);
}

TEST(Vector3Utils, FastLerpDoesNotClampThePercent) {
    glm::vec3 result;
    // 1.5 goes half a span beyond the end, and -0.5 below goes half a span back before the start.
    Vector3Utils::FastLerp({0, 0, 0}, {2, 4, -2}, 1.5f, result);
    EXPECT_EQ(result, glm::vec3(3, 6, -3));
    Vector3Utils::FastLerp({0, 0, 0}, {2, 4, -2}, -0.5f, result);
    EXPECT_EQ(result, glm::vec3(-1, -2, 1));
}

TEST(Vector3Utils, ScaleConstantsKeepDepthOne) {
    // The "size" constants scale sprites in x and y only.
    EXPECT_EQ(Vector3Utils::OneP2, glm::vec3(1.2f, 1.2f, 1));
    EXPECT_EQ(Vector3Utils::ZeroP35, glm::vec3(0.35f, 0.35f, 1));
    // Multiplying scales the depth too, so the result has z 5.2 and not 1.
    EXPECT_EQ(Vector3Utils::One * 5.2f, glm::vec3(5.2f));
}

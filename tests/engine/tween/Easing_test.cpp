/*
 * Checks easing curves as plain functions of progress, with no tween or clock involved. One table
 * pairs text names with enum values and drives the endpoint and parsing checks; a second holds
 * expected values inside the range, so a curve with the right ends but the wrong middle still
 * fails. Two last checks cover the overshoot of the back curves.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::Easing;

namespace {
// The string is both the text given to the parser and the label printed on failure, so each must
// match a name the parser accepts.
const std::pair<const char*, Ease> kAll[] = {
    {"linear", Ease::Linear},       {"inQuad", Ease::InQuad},     {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad}, {"inSine", Ease::InSine},     {"outSine", Ease::OutSine},
    {"inOutSine", Ease::InOutSine}, {"inCubic", Ease::InCubic},   {"outCubic", Ease::OutCubic},
    {"inOutCubic", Ease::InOutCubic}, {"inBack", Ease::InBack},   {"outBack", Ease::OutBack},
    {"inOutBack", Ease::InOutBack}, {"outBounce", Ease::OutBounce}, {"outElastic", Ease::OutElastic},
};
} // namespace

TEST(Easing, EveryCurveRunsFromZeroToOneAndParsesByName) {
    for (const auto& [name, ease] : kAll) {
        // Exact comparison on purpose: a tween has to land on its end value, not near it.
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << name;
        EXPECT_EQ(Easing::Evaluate(ease, 2.0f), 1.0f) << name << " clamps past the end";
        EXPECT_EQ(Easing::Parse(name), ease) << name;
    }
    EXPECT_FALSE(Easing::Parse("bogus").has_value());
}

// Each curve's character at a quarter, half and three quarters: picks out a swapped or wrong curve.
TEST(Easing, CurvesHaveTheirShape) {
    // Expected outputs at inputs 0.25, 0.5 and 0.75.
    struct Case {
        Ease ease;
        float quarter, half, threeQuarters;
    };
    for (const Case& c : {Case{Ease::Linear, 0.25f, 0.5f, 0.75f}, Case{Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
                          Case{Ease::OutQuad, 0.4375f, 0.75f, 0.9375f}, Case{Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
                          Case{Ease::InOutSine, 0.1464f, 0.5f, 0.8536f}, Case{Ease::OutCubic, 0.5781f, 0.875f, 0.9844f},
                          // 1 - cos(t pi/2), sin(t pi/2), t^3, 4t^3 then 1 - (2 - 2t)^3 / 2
                          Case{Ease::InSine, 0.0761f, 0.2929f, 0.6173f}, Case{Ease::OutSine, 0.3827f, 0.7071f, 0.9239f},
                          Case{Ease::InCubic, 0.0156f, 0.125f, 0.4219f}, Case{Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
                          // back curves with s = 1.70158: (s+1) t^3 - s t^2, and its mirror 1 - f(1 - t)
                          Case{Ease::InBack, -0.0641f, -0.0877f, 0.1826f}, Case{Ease::OutBack, 0.8174f, 1.0877f, 1.0641f}}) {
        // The table is rounded to four decimals (out-cubic at 0.25 is 1 - 0.75^3 = 0.578125,
        // listed as 0.5781), hence a tolerance instead of equality.
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.quarter, 1e-3) << static_cast<int>(c.ease);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-3) << static_cast<int>(c.ease);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.75f), c.threeQuarters, 1e-3) << static_cast<int>(c.ease);
    }
    // With the formula above, out-back at 0.6 is about 1.099 and in-back at 0.2 about -0.046.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f), 1.05f) << "out-back overshoots before it settles";
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f) << "in-back pulls back first";
}

/*
 * Checks that each listed easing curve maps 0 to 0 and 1 to 1, and that its value at one half
 * tells it apart from its relatives.
 */
#include "framework/process/Easing.h"

#include <gtest/gtest.h>

using namespace Corvane::Core::Runtime::Process;

namespace {

struct CurveCase {
    const char* name;
    float (*curve)(float);
    // Follows from the curve's formula: InCubic gives 0.5 cubed, 0.125, and OutCubic mirrors it as
    // 1 - 0.125 = 0.875. OutBack is above 1 here because it overshoots before settling on its end.
    float atHalf;
};
// GoogleTest finds this by argument lookup and prints the name instead of raw bytes.
[[maybe_unused]] void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class Curves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(Curves, StartAtZeroEndAtOneAndPassTheirMidpoint) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(c.curve(1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Easing, Curves,
                         ::testing::Values(CurveCase{"Linear", Easing::Linear, 0.5f},
                                           CurveCase{"InQuad", Easing::InQuad, 0.25f},
                                           CurveCase{"OutQuad", Easing::OutQuad, 0.75f},
                                           CurveCase{"InOutQuad", Easing::InOutQuad, 0.5f},
                                           CurveCase{"InCubic", Easing::InCubic, 0.125f},
                                           CurveCase{"OutCubic", Easing::OutCubic, 0.875f},
                                           CurveCase{"InOutSine", Easing::InOutSine, 0.5f},
                                           CurveCase{"OutBack", Easing::OutBack, 1.0876975f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

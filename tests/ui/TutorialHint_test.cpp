#include "ui/TutorialHint.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using engine::UiRect;

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}
bool Inside(const UiRect& a, const UiRect& screen) {
    return a.min.x >= screen.min.x && a.min.y >= screen.min.y && a.max().x <= screen.max().x && a.max().y <= screen.max().y;
}

struct PlaceCase {
    const char* name;
    UiRect hole;
    const char* side; // where the bar must land
};

class TutorialHintPlace : public ::testing::TestWithParam<PlaceCase> {};

// The widgets of the nine steps sit everywhere from the middle to the corners: the bar goes above
// when there is room, else beside, else below, always whole on screen and clear of the hole.
TEST_P(TutorialHintPlace, TheBarLiesBesideTheHoleNeverOverItAndOnScreen) {
    const PlaceCase& c = GetParam();
    const UiRect screen{{0, 0}, {1920, 1080}};
    const glm::vec2 size{840, 96};
    const UiRect bar = TutorialHint::Place(c.hole, size, screen, 24);
    EXPECT_FALSE(Overlap(bar, c.hole));
    EXPECT_TRUE(Inside(bar, screen));
    EXPECT_EQ(bar.size, size);
    const std::string side = c.side;
    if (side == "above") {
        EXPECT_GE(bar.min.y, c.hole.max().y);
    }
    if (side == "below") {
        EXPECT_LE(bar.max().y, c.hole.min.y);
    }
    if (side == "left") {
        EXPECT_LE(bar.max().x, c.hole.min.x);
    }
    if (side == "right") {
        EXPECT_GE(bar.min.x, c.hole.max().x);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Holes, TutorialHintPlace,
    ::testing::Values(PlaceCase{"MiddleOfTheScreen", {{680, 340}, {560, 440}}, "above"},
                      PlaceCase{"BottomRightCorner", {{1440, 40}, {420, 150}}, "above"},
                      PlaceCase{"TopEdge", {{600, 900}, {700, 150}}, "below"},
                      PlaceCase{"TallAtTheLeftEdge", {{0, 0}, {300, 1080}}, "right"},
                      PlaceCase{"TallAtTheRightEdge", {{1620, 0}, {300, 1080}}, "left"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

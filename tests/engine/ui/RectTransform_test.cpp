/*
 * Checks how anchors, pivot, offsets, scale and screen size combine into an element's rectangle on
 * screen. A table covers the layout rule on differently shaped screens, and the single tests cover
 * the operations on top of it: scaling, moving one corner, setting a world position, measuring
 * against another element and the visual-only presentation. Rectangles come out in screen pixels,
 * while layout values are canvas units, so the two agree only where the canvas scale is 1.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// The five layout vectors follow the argument order of SetLayout. sizeDelta is added to the span
// between the anchors, so it is the plain size only where both anchors coincide.
struct LayoutCase {
    const char* name;
    glm::ivec2 screen;
    glm::vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
    glm::vec2 expectedMin, expectedSize; // screen pixels
};
[[maybe_unused]] void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// The element sits in a 1000x500 parent whose lower-left corner is at canvas (100, 200).
TEST_P(RectLayout, PlacesTheRectangleOnScreen) {
    const LayoutCase& c = GetParam();
    Screen::SetSize(c.screen.x, c.screen.y);
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* parent = RectTransform::Create("Parent", canvas->rectTransform());
    // With anchors and pivot at zero, the position is simply the parent's lower-left corner, which
    // keeps the expected numbers easy to work out by hand.
    parent->SetLayout({0, 0}, {0, 0}, {100, 200}, {1000, 500}, {0, 0});
    RectTransform* rt = RectTransform::Create("Child", parent);
    rt->SetLayout(c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);

    const UiRect r = rt->worldRect();
    // The tolerance absorbs float rounding from the scale and anchor arithmetic.
    EXPECT_NEAR(r.min.x, c.expectedMin.x, 1e-3f);
    EXPECT_NEAR(r.min.y, c.expectedMin.y, 1e-3f);
    EXPECT_NEAR(r.size.x, c.expectedSize.x, 1e-3f);
    EXPECT_NEAR(r.size.y, c.expectedSize.y, 1e-3f);
}

// The parent covers (100, 200) to (1100, 700). With the upper-right anchor the pivot lands on
// (1090, 690), and subtracting the size 80x40 gives (1010, 650). Stretching with margins gives
// 1000 - 40 = 960 by 500 - 20 = 480 around the middle (600, 450), so the minimum is (120, 210). In
// the horizontal stretch only the width comes from the anchors: the height is the 50 of sizeDelta,
// centred 25 below the top edge, so y starts at 650.
INSTANTIATE_TEST_SUITE_P(
    Table, RectLayout,
    ::testing::Values(
        LayoutCase{"centre_anchor_centre_pivot", {1920, 1080}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {.5f, .5f},
                   {500, 400}, {200, 100}},
        LayoutCase{"lower_left_anchor_and_pivot_offset", {1920, 1080}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {0, 0},
                   {110, 220}, {50, 60}},
        LayoutCase{"upper_right_anchor_upper_right_pivot", {1920, 1080}, {1, 1}, {1, 1}, {-10, -10}, {80, 40}, {1, 1},
                   {1010, 650}, {80, 40}},
        LayoutCase{"stretch_with_margins", {1920, 1080}, {0, 0}, {1, 1}, {0, 0}, {-40, -20}, {.5f, .5f},
                   {120, 210}, {960, 480}},
        LayoutCase{"stretch_horizontally_only", {1920, 1080}, {0, 1}, {1, 1}, {0, -25}, {0, 50}, {.5f, .5f},
                   {100, 650}, {1000, 50}},
        LayoutCase{"half_size_screen_scales_everything", {960, 540}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100},
                   {.5f, .5f}, {250, 200}, {100, 50}},
        // 960x1080, narrower than 16:9: the width is matched (scale 0.5), the canvas is 1920 x 2160 units.
        LayoutCase{"narrow_screen_matches_the_width", {960, 1080}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0},
                   {50, 100}, {50, 50}},
        // 1920x540, wider than 16:9: the height is matched (scale 0.5), the canvas is 3840 x 1080 units.
        LayoutCase{"wide_screen_matches_the_height", {1920, 540}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0},
                   {50, 100}, {50, 50}},
        // 1920x1440, taller than 16:9: the width is matched (scale 1), the canvas is 1920 x 1440 units.
        LayoutCase{"taller_screen_matches_the_width", {1920, 1440}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0},
                   {100, 200}, {100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, LocalScaleZoomsAboutThePivotAndScalesChildren) {
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* panel = Element("Panel", canvas->rectTransform(), {960, 540}, {400, 200});
    panel->transform().SetLocalScale({2, 2, 1});
    RectTransform* child = RectTransform::Create("Child", panel);
    child->SetLayout({1, 1}, {1, 1}, {0, 0}, {10, 10}, {1, 1}); // inside the panel's upper-right corner

    // The panel doubles from 400x200 to 800x400 around its centre (960, 540), so its minimum moves
    // to (560, 340) and its upper-right corner to (1360, 740). The child keeps its own corner
    // there and doubles to 20x20, which puts its minimum at (1340, 720).
    EXPECT_EQ(panel->worldRect().min, glm::vec2(560, 340));
    EXPECT_EQ(panel->worldRect().size, glm::vec2(800, 400));
    EXPECT_EQ(child->worldRect().min, glm::vec2(1340, 720));
    EXPECT_EQ(child->worldRect().size, glm::vec2(20, 20));
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    RectTransform* rt = Element("E", nullptr, {500, 500}, {100, 100});
    // The element starts at 450 to 550 on both axes. Setting one offset has to change size and
    // position together, since changing the size alone would move both corners about the centre
    // pivot.
    const glm::vec2 upperRight = rt->worldRect().max();
    rt->SetOffsetMin({400, 420});
    EXPECT_EQ(rt->worldRect().min, glm::vec2(400, 420));
    EXPECT_EQ(rt->worldRect().max(), upperRight);
    rt->SetOffsetMax({700, 600});
    EXPECT_EQ(rt->worldRect().min, glm::vec2(400, 420));
    EXPECT_EQ(rt->worldRect().max(), glm::vec2(700, 600));
}

TEST_F(RectTransformTest, WorldPositionRoundTripsThroughAScaledParent) {
    Screen::SetSize(960, 540);
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* parent = Element("Parent", canvas->rectTransform(), {300, 300}, {200, 200});
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* target = Element("Target", parent, {0, 0}, {40, 40});
    RectTransform* follower = Element("Follower", canvas->rectTransform(), {10, 10}, {40, 40});

    // The target's pivot sits on the lower-left corner of the shrunken parent, canvas (250, 250),
    // or pixel (125, 125) at this screen's scale of 0.5. The follower has an unscaled parent, so
    // the same world point needs a different anchored position.
    follower->SetPosition(target->position());
    EXPECT_NEAR(glm::distance(follower->position(), target->position()), 0.0f, 1e-3f);
    // A target moved by its local position lands where its parent's frame says.
    target->SetLocalPosition({0, 0}); // on the parent's pivot
    EXPECT_NEAR(glm::distance(target->position(), parent->position()), 0.0f, 1e-3f);
}

TEST_F(RectTransformTest, BoundsRelativeToAnotherElementAreInItsUnits) {
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* mask = Element("Mask", canvas->rectTransform(), {960, 540}, {1920, 1080});
    RectTransform* focus = Element("Focus", canvas->rectTransform(), {100, 100}, {50, 30});
    const UiRect b = focus->BoundsRelativeTo(*mask);
    // The result is measured from the mask's pivot, here its centre, not from its corner. Focus
    // starts at (75, 85) on the canvas, which becomes (-885, -455).
    EXPECT_EQ(b.min, glm::vec2(75 - 960, 85 - 540));
    EXPECT_EQ(b.size, glm::vec2(50, 30));
}

TEST_F(RectTransformTest, PresentationMovesAndScalesWithoutChangingTheLayout) {
    RectTransform* rt = Element("E", nullptr, {500, 500}, {100, 100});
    rt->SetPresentation({0, -300}, {0.5f, 0.5f});
    // The offset moves the centre to (500, 200), and half of 100 is 50, so the corner is 25 less
    // on both axes. The anchored position must not notice any of it.
    EXPECT_EQ(rt->worldRect().min, glm::vec2(475, 175));
    EXPECT_EQ(rt->worldRect().size, glm::vec2(50, 50));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(500, 500));
    // Moving the element to a screen point accounts for the visual offset.
    rt->SetPosition({600, 600});
    EXPECT_EQ(rt->position(), glm::vec2(600, 600));
}

} // namespace

/*
 * Checks, for several window shapes, that no button or joystick sticks out of the window. Each
 * shape is a test parameter: the test sets the screen size, calls Build from the fixture, then
 * compares the world rectangle of the controls it finds with the window's edges. The size is set
 * before the build, so the layout is made for that shape.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "support/InterfaceWorld.h"

namespace {

struct ShapeCase {
    const char* name;
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup and prints the shape's name in its messages;
// nothing here calls it by hand, hence maybe_unused.
[[maybe_unused]] void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class WindowShapes : public InterfaceWorld, public ::testing::WithParamInterface<ShapeCase> {
protected:
    // Every button and the stick of every panel, shown or not, lies inside the window as laid out.
    void ExpectEveryControlInside() {
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        // ASSERT_NE returns from the lambda alone, so a control without a RectTransform fails and
        // the loops go on to the next one.
        auto check = [&](engine::Component* control) {
            auto* rt = control->GetComponent<engine::RectTransform>();
            ASSERT_NE(rt, nullptr);
            const engine::UiRect r = rt->worldRect();
            // Half a pixel of slack absorbs float rounding: in a 1280 wide window a right edge at
            // 1280.4 passes and 1280.6 fails.
            EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max().x <= w + 0.5f && r.max().y <= h + 0.5f)
                << control->gameObject()->name() << " at (" << r.min.x << ", " << r.min.y << ") .. (" << r.max().x
                << ", " << r.max().y << ") in a " << w << "x" << h << " window";
        };
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true)) check(b);
        for (engine::Joystick* j : engine::FindObjectsOfType<engine::Joystick>(true)) check(j);
    }
};

TEST_P(WindowShapes, NoControlLeavesTheWindow) {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    Build();
    ExpectEveryControlInside();
}

// The last argument names each test after its shape. GoogleTest wants unique names of letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Windows, WindowShapes,
                         ::testing::Values(ShapeCase{"wide_16_9", 1920, 1080}, ShapeCase{"small_16_9", 1280, 720},
                                           ShapeCase{"square_4_3", 1024, 768}, ShapeCase{"laptop_16_10", 1280, 800},
                                           ShapeCase{"ultrawide_21_9", 2560, 1080}, ShapeCase{"tall_9_16", 1080, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

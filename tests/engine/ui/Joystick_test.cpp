/*
 * Drives an on-screen stick with fingers, with the automation's script finger and with device
 * axes, and checks the axes, the handle position and the down and up events. The fixture builds
 * the stick and records its events in log, whose text shows both their number and their order.
 * Finger and script input take effect on the next driver step, whereas SetDeviceAxes and Release
 * act at once. Release centres the stick without an up event, and whatever held it must let go
 * before it can take hold again.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/automation/Automation.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A 300-unit stick base centred at canvas (300, 250) with a handle; radius 150 canvas units.
class JoystickTest : public UiTest {
protected:
    // The handle exists before SetHandle receives it. Its anchors are moved to the middle of the
    // base so that an anchored position of zero means centred, which lets the tests compare that
    // position directly with axes times radius.
    JoystickTest() {
        Canvas* canvas = Canvas::Create("Canvas");
        RectTransform* base = Element("Movement", canvas->rectTransform(), {300, 250}, {300, 300});
        base->gameObject()->AddComponent<Image>();
        handle = Element("Handle", base, {0, 0}, {100, 100});
        handle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        handle->gameObject()->AddComponent<Image>();
        stick = base->gameObject()->AddComponent<Joystick>();
        stick->SetHandle(handle);
        stick->onPointerDown().AddListener([this] { log += "down "; });
        stick->onPointerUp().AddListener([this] { log += "up "; });
        driver.Step(1);
    }
    // Touches are given in screen pixels, so canvas points are scaled first. The factor is read at
    // the time of the call, so a test that changes the screen size must do so before converting
    // its points.
    glm::vec2 ToScreen(glm::vec2 canvasPoint) const { return canvasPoint * Canvas::ScaleFactor(); }

    Joystick* stick;
    RectTransform* handle;
    std::string log;
};

struct DragCase {
    const char* name;
    glm::vec2 finger;      // canvas units
    glm::vec2 axes;        // expected
};
[[maybe_unused]] void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
class JoystickDrag : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrag, AxesFollowTheFingerWithinTheRadius) {
    const DragCase& c = GetParam();
    // The finger lands on the centre and then moves, with both events handed in before a single
    // step, so one frame has to handle the press and the drag.
    Touch(3, ToScreen({300, 250}), PointerPhase::Down);
    Touch(3, ToScreen(c.finger), PointerPhase::Move);
    driver.Step(1);
    EXPECT_NEAR(stick->Horizontal(), c.axes.x, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-4f);
    // The small allowance is for rounding when a far finger is scaled back to length 1.
    EXPECT_LE(glm::length(stick->Direction()), 1.0f + 1e-5f);
    // The handle sits at the axes times the radius.
    EXPECT_NEAR(handle->anchoredPosition().x, c.axes.x * 150.0f, 1e-2f);
    EXPECT_NEAR(handle->anchoredPosition().y, c.axes.y * 150.0f, 1e-2f);
}

// An axis is the finger's distance from the centre divided by 150: x 375 gives 75 / 150 = 0.5. The
// far diagonal is off by (600, 600), about 849 units, and is shortened to length 1 as a whole,
// giving 0.707 on both axes. Clamping x and y separately would give (1, 1) instead.
INSTANTIATE_TEST_SUITE_P(
    Table, JoystickDrag,
    ::testing::Values(DragCase{"centre", {300, 250}, {0, 0}}, DragCase{"half_right", {375, 250}, {0.5f, 0}},
                      DragCase{"full_down", {300, 100}, {0, -1}},
                      DragCase{"beyond_the_edge_is_clamped", {600, 250}, {1, 0}},
                      DragCase{"far_diagonal_keeps_its_direction", {900, 850}, {std::sqrt(0.5f), std::sqrt(0.5f)}},
                      DragCase{"off_the_base_still_drives_it", {300, 1000}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, TheSameAxesOnAnyScreenSize) {
    // At 1280x720 the scale is 2/3, so the centre lies at pixel (200, 166.7). A drag of 75 canvas
    // units is only 50 pixels here and must still read as half.
    Screen::SetSize(1280, 720);
    Touch(3, ToScreen({300, 250}), PointerPhase::Down);
    Touch(3, ToScreen({300 - 75, 250 + 75}), PointerPhase::Move);
    driver.Step(1);
    EXPECT_NEAR(stick->Horizontal(), -0.5f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
}

TEST_F(JoystickTest, LiftingSpringsBackAndReportsDownThenUp) {
    Touch(3, ToScreen({300, 250}), PointerPhase::Down);
    Touch(3, ToScreen({400, 250}), PointerPhase::Move);
    driver.Step(1);
    EXPECT_TRUE(stick->held());
    EXPECT_EQ(log, "down ");
    Touch(3, ToScreen({400, 250}), PointerPhase::Up);
    driver.Step(1);
    EXPECT_EQ(log, "down up ");
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
    EXPECT_EQ(handle->anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(JoystickTest, AnotherFingerDoesNotMoveAHeldStick) {
    Touch(3, ToScreen({300, 250}), PointerPhase::Down);
    Touch(3, ToScreen({400, 250}), PointerPhase::Move);
    // Finger 4 lands outside the base, whose y range is 100 to 400, and only then slides to its
    // lower edge. Neither that slide nor its lift may disturb finger 3, so the axis stays at 100 /
    // 150 and no second event is logged.
    Touch(4, ToScreen({300, 1000}), PointerPhase::Down); // elsewhere on the open screen
    Touch(4, ToScreen({300, 100}), PointerPhase::Move);
    Touch(4, ToScreen({300, 100}), PointerPhase::Up);
    driver.Step(1);
    EXPECT_NEAR(stick->Horizontal(), 100.0f / 150.0f, 1e-4f);
    EXPECT_EQ(log, "down ");
}

TEST_F(JoystickTest, ReleaseCentresTheStickAndTheHoldingFingerNoLongerDrivesIt) {
    struct Case {
        bool hide;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.hide ? "hidden" : "left visible");
        stick->gameObject()->SetActive(true);
        // Without this the second pass would also see the first pass's "down ".
        log.clear();
        Touch(3, ToScreen({300, 250}), PointerPhase::Down);
        Touch(3, ToScreen({400, 250}), PointerPhase::Move);
        driver.Step(1);
        stick->Release(c.hide);
        EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
        EXPECT_EQ(handle->anchoredPosition(), glm::vec2(0, 0));
        EXPECT_EQ(stick->gameObject()->activeSelf(), !c.hide);
        // The finger is still on the screen after the release. Its later move and lift must
        // neither move the stick nor log an "up ", and the lift leaves finger 3 free to press
        // again in the next pass.
        Touch(3, ToScreen({200, 250}), PointerPhase::Move);
        Touch(3, ToScreen({200, 250}), PointerPhase::Up);
        driver.Step(1);
        EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
        EXPECT_EQ(log, "down "); // a release is not a lift
    }
}

TEST_F(JoystickTest, IsFoundByNameAndFingersOnItAreOverTheInterface) {
    EXPECT_EQ(Joystick::Find("Movement"), stick);
    EXPECT_EQ(Joystick::Find("Aim"), nullptr);
    EXPECT_TRUE(UISystem::IsPointerOverUI(ToScreen({300, 250})));
    // The second point lies 149 units from the centre along the diagonal, about 105 on each axis,
    // so it is just inside the radius of 150.
    EXPECT_TRUE(UISystem::IsPointerOverUI(ToScreen(glm::vec2(300, 250) + glm::vec2(149, 149) * std::sqrt(0.5f))));
}

TEST_F(JoystickTest, TheScriptStickHoldsMovesAndLiftsItAsAFingerWould) {
    ASSERT_TRUE(Automation::DriveStick(true, {0, 1}));
    driver.Step(1);
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);
    EXPECT_TRUE(Input::IsPointerHeld(UISystem::kStickFinger));
    EXPECT_TRUE(UISystem::IsPointerOverUI(Input::touches().front().position)); // the aiming input ignores it
    // The script finger is already down, so this call moves it rather than pressing again. The log
    // at the end therefore holds a single down and up.
    ASSERT_TRUE(Automation::DriveStick(true, {-0.6f, 0}));
    driver.Step(1);
    EXPECT_NEAR(stick->Horizontal(), -0.6f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4f);
    ASSERT_TRUE(Automation::DriveStick(false, {}));
    driver.Step(1);
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
    EXPECT_EQ(log, "down up ");
    EXPECT_FALSE(Input::IsPointerHeld(UISystem::kStickFinger));
}

TEST_F(JoystickTest, TheScriptStickIsOnlyOfferedWhileAStickIsOnScreenOrHeld) {
    ASSERT_TRUE(Automation::DriveStick(true, {1, 0}));
    driver.Step(1);
    stick->Release(true);
    driver.Step(1);
    // The stick is hidden by now, but its script finger is still held. Lifting must be accepted,
    // or the finger would stay down for good. Once it is up, a new press is refused until the
    // stick is active again.
    EXPECT_TRUE(Automation::DriveStick(false, {})); // the held finger can still be lifted
    driver.Step(1);
    EXPECT_FALSE(Input::IsPointerHeld(UISystem::kStickFinger));
    EXPECT_FALSE(Automation::DriveStick(true, {1, 0}));
    stick->gameObject()->SetActive(true);
    EXPECT_TRUE(Automation::DriveStick(true, {1, 0}));
}

// A game controller's stick holds the on-screen stick as a finger would: taken once, lifted at
// the centre; a Release lets go until the pad comes back to the centre; a finger takes over.
TEST_F(JoystickTest, ADevicesStickHoldsAndLiftsItAsAFingerWould) {
    stick->SetDeviceAxes({0.5f, 0.0f});
    // A second non-zero value updates the hold in place, so only one "down " is logged. No driver
    // step is needed in between.
    stick->SetDeviceAxes({1.0f, 0.0f});
    EXPECT_TRUE(stick->held());
    EXPECT_TRUE(stick->heldByDevice());
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
    EXPECT_EQ(log, "down ");
    stick->SetDeviceAxes({0.0f, 0.0f});
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    EXPECT_EQ(log, "down up ");

    stick->SetDeviceAxes({0.0f, 1.0f});
    stick->Release(false);
    stick->SetDeviceAxes({0.0f, 1.0f});
    EXPECT_FALSE(stick->held()) << "released: the pad must come back to the centre first";
    stick->SetDeviceAxes({0.0f, 0.0f});
    stick->SetDeviceAxes({0.0f, 1.0f});
    EXPECT_TRUE(stick->heldByDevice());
    // The first pair is the hold and lift above. The third word is the hold that Release ended
    // silently, and the last is the new hold after the pad went back to the centre.
    EXPECT_EQ(log, "down up down down ");
}

} // namespace

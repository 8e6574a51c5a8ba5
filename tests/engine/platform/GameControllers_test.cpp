// SDL's game-controller layer through a virtual pad: SDL itself reports the plug, the moves and
// the unplug, as it does for a real one.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Gamepad.h"
#include "engine/platform/GameControllers.h"

namespace {

using engine::Gamepad;
using engine::GamepadAxis;
using engine::GamepadButton;

// Opens the controller layer for each test and feeds it from a virtual SDL pad. Input travels from
// SDL's virtual state through SDL events and HandleEvent into Gamepad, whose static state is reset
// on both sides of a test so that nothing leaks into the next one.
class GameControllersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Gamepad::Reset();
        std::string error;
        pads = engine::GameControllers::Open(error);
        ASSERT_TRUE(pads) << error;
    }
    void TearDown() override {
        // A test that has already unplugged its pad sets device to -1, which keeps it from being
        // detached twice.
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        pads.reset();
        Gamepad::Reset();
    }

    // Hands SDL's pending events to the layer, then starts a frame.
    void Pump() {
        // Values set on a virtual joystick become events only when SDL updates its joysticks, so
        // this has to come before the polling.
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads->HandleEvent(e);
        // Runs once the event queue is drained, so that everything set since the last Pump lands
        // in one frame.
        Gamepad::ProcessQueued();
    }

    // Attaching gives a device index, while SDL looks joysticks up by instance id, hence the
    // conversion. The lookup finds only joysticks that are already open, so the Pump must come
    // first: it lets the layer see the new device and open it.
    void Plug() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        Pump();
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr);
    }

    std::unique_ptr<engine::GameControllers> pads;
    int device = -1;
    // Borrowed from SDL: the layer opened it, and this fixture never closes it.
    SDL_Joystick* joystick = nullptr;
};

TEST_F(GameControllersTest, APlugMovesAndAnUnplugReachTheGamepad) {
    EXPECT_FALSE(Gamepad::connected());
    Plug();
    EXPECT_TRUE(Gamepad::connected());
    EXPECT_EQ(pads->openCount(), 1);

    // Both ends of SDL's lopsided range, 32767 and -32768, must read as exactly one in size.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, -32768); // pushed up: SDL's y is down
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
    Pump();
    EXPECT_FLOAT_EQ(Gamepad::leftStick().x, 1.0f);
    EXPECT_FLOAT_EQ(Gamepad::rightStick().y, 1.0f);
    EXPECT_FLOAT_EQ(Gamepad::axis(GamepadAxis::TriggerRight), 1.0f);
    EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::X));
    // Nothing changed since the last frame, so the button is still held but no longer newly
    // pressed.
    Pump();
    EXPECT_TRUE(Gamepad::GetButton(GamepadButton::X));
    EXPECT_FALSE(Gamepad::GetButtonDown(GamepadButton::X)) << "a press is new for one frame";

    // Unplugged with the trigger and X held: everything is let go.
    SDL_JoystickDetachVirtual(device);
    device = -1;
    Pump();
    EXPECT_FALSE(Gamepad::connected());
    EXPECT_EQ(pads->openCount(), 0);
    // The unplug counts as a release in that same frame, so code waiting for a button to come up
    // is not left hanging.
    EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::X));
    EXPECT_EQ(Gamepad::axis(GamepadAxis::TriggerRight), 0.0f);
    EXPECT_EQ(Gamepad::leftStick(), glm::vec2(0.0f));
}

TEST(GamepadTest, SticksHaveARadialDeadZoneAndReachOne) {
    Gamepad::Reset();
    // Without a connected pad the axis values would be dropped.
    Gamepad::SetConnected(true);
    struct Case {
        glm::vec2 raw;
        glm::vec2 read;
    };
    // The first stick has length 0.18 and reads as zero. The second fits a dead zone of 0.2 with
    // the rest stretched to full range: (0.6 - 0.2) / (1 - 0.2) = 0.5. The corner's length of 1.41
    // is cut to 1 with its direction kept, giving 0.707 on each axis.
    for (const Case& c : {Case{{0.15f, 0.1f}, {0, 0}}, Case{{0.6f, 0.0f}, {0.5f, 0}}, Case{{0.0f, -1.0f}, {0, -1}},
                          Case{{1.0f, 1.0f}, {0.70710677f, 0.70710677f}}}) {
        Gamepad::SetAxis(GamepadAxis::LeftX, c.raw.x);
        Gamepad::SetAxis(GamepadAxis::LeftY, c.raw.y);
        Gamepad::ProcessQueued();
        EXPECT_NEAR(Gamepad::leftStick().x, c.read.x, 1e-5f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(Gamepad::leftStick().y, c.read.y, 1e-5f) << c.raw.x << "," << c.raw.y;
    }
    Gamepad::Reset();
}

// What a recording writes: each frame's changes once, a disconnect standing for the release of
// everything, a swap of pads within one frame as the release it is.
TEST(GamepadTest, TheObserverSeesEachChangeTheFrameTakes) {
    using Kind = engine::GamepadChange::Kind;
    Gamepad::Reset();
    std::vector<std::string> seen;
    Gamepad::SetObserver([&](const engine::GamepadChange& c) {
        switch (c.kind) {
        case Kind::Connect: seen.push_back("connect"); break;
        case Kind::Disconnect: seen.push_back("disconnect"); break;
        case Kind::Axis: seen.push_back("axis" + std::to_string(static_cast<int>(c.axis)) + "=" + std::to_string(c.value)); break;
        case Kind::Button: seen.push_back("button" + std::to_string(static_cast<int>(c.button)) + (c.pressed ? "+" : "-")); break;
        }
    });
    // Clears the list before processing, so each call returns one frame's changes and nothing
    // older.
    auto frame = [&] {
        seen.clear();
        Gamepad::ProcessQueued();
        return seen;
    };
    using V = std::vector<std::string>;
    Gamepad::SetAxis(GamepadAxis::LeftX, 0.5f); // no pad yet: nothing to take
    EXPECT_EQ(frame(), V{});
    Gamepad::SetConnected(true);
    Gamepad::SetAxis(GamepadAxis::RightY, 2.0f);
    Gamepad::SetButton(GamepadButton::A, true);
    EXPECT_EQ(frame(), (V{"connect", "axis3=1.000000", "button0+"})) << "the clamped value, as the frame reads it";
    Gamepad::SetAxis(GamepadAxis::RightY, 1.0f);
    Gamepad::SetAxis(GamepadAxis::TriggerLeft, 0.25f);
    Gamepad::SetAxis(GamepadAxis::TriggerLeft, 0.0f);
    // RightY is set to the value it was already clamped to, and TriggerLeft goes up and back to 0
    // before the frame, so neither differs from the last frame.
    EXPECT_EQ(frame(), V{}) << "unchanged by the frame's end";
    Gamepad::SetConnected(false);
    Gamepad::SetConnected(true);
    // The pad ends the frame connected, as it began, so no connection change is seen, only the
    // return to rest of what was held.
    EXPECT_EQ(frame(), (V{"axis3=0.000000", "button0-"}));
    Gamepad::SetButton(GamepadButton::B, true);
    Gamepad::SetAxis(GamepadAxis::LeftX, -0.75f);
    // Axes are reported before buttons, even though the button was set first.
    EXPECT_EQ(frame(), (V{"axis0=-0.750000", "button1+"}));
    Gamepad::SetConnected(false);
    // LeftX and B were still held, yet no separate releases follow: a reader of these changes has
    // to clear them itself on a disconnect.
    EXPECT_EQ(frame(), V{"disconnect"});
    Gamepad::Reset();
}

} // namespace

#pragma once
// The game controller, as one pad: its sticks, triggers and buttons. Devices (the window's SDL
// game-controller layer) and tests set its state at any time; the frame loop takes the state at
// the start of a frame, so a button's Down and Up edges last exactly one frame, like keys.
// Sticks read in [-1, 1] with +y up and a radial dead zone; triggers in [0, 1]. With no pad
// connected everything reads as released and centred.
#include <functional>

#include <glm/glm.hpp>

namespace engine {

enum class GamepadButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight, Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

// One change of the pad's state as the frame loop takes it. A disconnect stands for the release
// of everything with it; a connect is followed by whatever already reads off rest.
struct GamepadChange {
    enum class Kind { Connect, Disconnect, Axis, Button };
    Kind kind = Kind::Connect;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0.0f;                       // Axis: raw, as SetAxis kept it
    GamepadButton button = GamepadButton::A;
    bool pressed = false;                     // Button
};

class Gamepad {
public:
    // Stick offsets shorter than this read as zero; longer ones are rescaled to start from zero.
    static constexpr float kDeadZone = 0.2f;

    static bool connected();
    static float axis(GamepadAxis axis);
    static glm::vec2 leftStick();
    static glm::vec2 rightStick();
    static bool GetButton(GamepadButton button);
    static bool GetButtonDown(GamepadButton button);
    static bool GetButtonUp(GamepadButton button);

    // Device side. A disconnect releases every button and centres every axis.
    static void SetConnected(bool connected);
    static void SetAxis(GamepadAxis axis, float value); // raw, before the dead zone
    static void SetButton(GamepadButton button, bool pressed);

    // Sees every change the frame loop takes, in a fixed order (connection, axes, buttons): a
    // recording of the run's input. nullptr: none.
    using Observer = std::function<void(const GamepadChange& change)>;
    static void SetObserver(Observer observer);

    // Frame loop side.
    static void ProcessQueued();
    static void Reset();
};

} // namespace engine

/*
 * Keeps three snapshots of one controller: what the device last reported, this frame's state and
 * the last frame's. The setters write only the first, ProcessQueued shifts them along once a
 * frame, and the getters read the other two, so answers stay the same throughout a frame. An
 * observer, when set, is told the differences between the two frames.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr size_t kButtons = static_cast<size_t>(GamepadButton::Count);
constexpr size_t kAxes = static_cast<size_t>(GamepadAxis::Count);

struct PadState {
    bool connected = false;
    std::array<bool, kButtons> buttons{};
    std::array<float, kAxes> axes{};
};

struct Pad {
    PadState pending;  // as the device last reported
    PadState current;  // this frame's
    PadState previous; // last frame's
    Gamepad::Observer observer;
};

Pad& State() {
    static Pad pad;
    return pad;
}

// Applies the dead zone to the stick's length, not to each axis, so the direction is kept. A raw
// (0.6, 0) has length 0.6 and reads (0.6 - 0.2) / 0.8 = 0.5; a raw (1, 1) is longer than 1 and is
// cut to length 1. The early return also keeps a centred stick from dividing by zero.
glm::vec2 Stick(GamepadAxis x, GamepadAxis y) {
    const PadState& s = State().current;
    const glm::vec2 raw(s.axes[static_cast<size_t>(x)], s.axes[static_cast<size_t>(y)]);
    const float length = glm::length(raw);
    if (length <= Gamepad::kDeadZone) return glm::vec2(0.0f);
    const float scaled = std::min(1.0f, (length - Gamepad::kDeadZone) / (1.0f - Gamepad::kDeadZone));
    return raw / length * scaled;
}

// Tells the observer of each entry of `now` that differs from `was`, as `change(index, value)` says.
template <class Values, class Change>
void ReportChanged(const Values& was, const Values& now, const Gamepad::Observer& tell, Change change) {
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != was[i]) tell(change(i, now[i]));
}

// Tells the observer how `now` differs from `was`.
void Report(const PadState& was, const PadState& now, const Gamepad::Observer& tell) {
    using Kind = GamepadChange::Kind;
    // The connection goes first, so a replay has a connected pad before its axes and buttons
    // arrive; SetAxis and SetButton ignore a pad that is not connected.
    if (was.connected != now.connected) tell({.kind = now.connected ? Kind::Connect : Kind::Disconnect});
    if (!now.connected) return; // at rest, as a disconnect leaves it
    ReportChanged(was.axes, now.axes, tell, [](size_t i, float value) {
        return GamepadChange{.kind = Kind::Axis, .axis = static_cast<GamepadAxis>(i), .value = value};
    });
    ReportChanged(was.buttons, now.buttons, tell, [](size_t i, bool pressed) {
        return GamepadChange{.kind = Kind::Button, .button = static_cast<GamepadButton>(i), .pressed = pressed};
    });
}

} // namespace

bool Gamepad::connected() { return State().current.connected; }

float Gamepad::axis(GamepadAxis a) {
    // A stick axis needs its partner, because the dead zone is radial: x 0.15 with y 0.2 has
    // length 0.25 and reads 0.0375, though x alone would read zero. Triggers have no dead zone.
    switch (a) {
    case GamepadAxis::LeftX: return leftStick().x;
    case GamepadAxis::LeftY: return leftStick().y;
    case GamepadAxis::RightX: return rightStick().x;
    case GamepadAxis::RightY: return rightStick().y;
    default: return State().current.axes[static_cast<size_t>(a)];
    }
}

glm::vec2 Gamepad::leftStick() { return Stick(GamepadAxis::LeftX, GamepadAxis::LeftY); }
glm::vec2 Gamepad::rightStick() { return Stick(GamepadAxis::RightX, GamepadAxis::RightY); }

bool Gamepad::GetButton(GamepadButton b) { return State().current.buttons[static_cast<size_t>(b)]; }
bool Gamepad::GetButtonDown(GamepadButton b) {
    const size_t i = static_cast<size_t>(b);
    // True only in the frame where the button went from released to held.
    return State().current.buttons[i] && !State().previous.buttons[i];
}
bool Gamepad::GetButtonUp(GamepadButton b) {
    const size_t i = static_cast<size_t>(b);
    return !State().current.buttons[i] && State().previous.buttons[i];
}

void Gamepad::SetConnected(bool connected) {
    PadState& s = State().pending;
    // Clearing the whole state releases what was held, so those buttons report Up in the next
    // frame taken.
    if (!connected) s = PadState{};
    s.connected = connected;
}

void Gamepad::SetAxis(GamepadAxis a, float value) {
    PadState& s = State().pending;
    // Count is the array's size, not an index into it.
    if (!s.connected || a == GamepadAxis::Count) return;
    // Triggers rest at 0 and have no negative side, unlike sticks.
    const bool trigger = a == GamepadAxis::TriggerLeft || a == GamepadAxis::TriggerRight;
    s.axes[static_cast<size_t>(a)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void Gamepad::SetButton(GamepadButton b, bool pressed) {
    PadState& s = State().pending;
    if (!s.connected || b == GamepadButton::Count) return;
    s.buttons[static_cast<size_t>(b)] = pressed;
}

void Gamepad::ProcessQueued() {
    Pad& pad = State();
    // The old frame must be saved before it is overwritten, or no edge would show. The pending
    // state is copied, not cleared, so a held button stays held without new reports; a press and
    // release between two calls leaves no edge.
    pad.previous = pad.current;
    pad.current = pad.pending;
    // Runs after the shift, so an observer that queries the pad sees the new frame.
    if (pad.observer) Report(pad.previous, pad.current, pad.observer);
}

void Gamepad::SetObserver(Observer observer) { State().observer = std::move(observer); }

// Drops the observer and the connection too; a device must connect again before its input counts.
void Gamepad::Reset() { State() = Pad{}; }

} // namespace engine

/*
 * Reads the pad once a frame and replays it as stick offsets, one held touch and button presses.
 * The flags touching_ and stickHeld_ record what the pad is holding, so that LiftAll releases just
 * that.
 */
#include "player/GamepadInput.h"

#include <cmath>
#include <string>
#include <vector>
#include <algorithm>

#include "core/SceneTutorialTargetLookup.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UISystem.h"
#include "player/InputController.h"

using engine::Gamepad;
using engine::GamepadAxis;
using engine::GamepadButton;

glm::vec2 GamepadInput::AimPoint(float aimY) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Whole steps, so a resting thumb does not stir the aim every frame.
    const float stepped = std::round(std::clamp(aimY, -1.0f, 1.0f) * kAimSteps) / kAimSteps;
    // On a screen 1000 high, aimY 0.51 is 20.4 steps, rounded to 20, which is 0.5 of the reach: y
    // = 1000 * (0.5 + 0.3 * 0.5) = 650. Full deflection gives 200 or 800.
    return {w * 0.5f, h * (0.5f + kAimReach * stepped)};
}

void GamepadInput::Update() {
    if (!Gamepad::connected()) {
        LiftAll();
        return;
    }
    Stick();
    Trigger();
    Buttons();
}

void GamepadInput::OnDisable() { LiftAll(); }

// Runs every frame without a pad; the cleared flags keep it from sending a second Up or zeroing a
// stick that a finger holds.
void GamepadInput::LiftAll() {
    if (touching_) engine::Input::QueueDerivedPointer({kPadFinger, touchAt_, engine::PointerPhase::Up});
    touching_ = false;
    if (stickHeld_) {
        if (engine::Joystick* stick = engine::Joystick::Find(SceneTutorialTargetLookup::kJoystickName))
            stick->SetDeviceAxes({0.0f, 0.0f});
    }
    stickHeld_ = false;
}

void GamepadInput::Stick() {
    engine::Joystick* stick = engine::Joystick::Find(SceneTutorialTargetLookup::kJoystickName);
    if (!stick) return;
    const glm::vec2 axes = Gamepad::leftStick();
    if (!stickHeld_ && axes == glm::vec2(0.0f)) return; // leave the stick to fingers while the pad rests
    stick->SetDeviceAxes(axes);
    // When the thumb lets go, stickHeld_ is still true, so the zero offset is sent once before the
    // stick is given up.
    stickHeld_ = axes != glm::vec2(0.0f);
}

void GamepadInput::Trigger() {
    const float pull = Gamepad::axis(GamepadAxis::TriggerRight);
    const glm::vec2 at = AimPoint(Gamepad::rightStick().y);
    // The gap between the two thresholds stops flicker: a pull of 0.4 keeps a touch that is down
    // but does not start one.
    if (!touching_ && pull >= kTriggerDown) {
        // Only a touch on the 3D view: over a panel (the pause panel's Resume lies on the middle of
        // the screen) the pull would be a tap on it.
        if (engine::UISystem::IsPointerOverUI(at)) return;
        // Set only when the point is free, so a trigger held over a panel is tried again each
        // frame.
        touching_ = true;
        touchAt_ = at;
        engine::Input::QueueDerivedPointer({kPadFinger, at, engine::PointerPhase::Down});
    } else if (touching_ && pull <= kTriggerUp) {
        touching_ = false;
        engine::Input::QueueDerivedPointer({kPadFinger, touchAt_, engine::PointerPhase::Up});
    } else if (touching_ && at != touchAt_) {
        touchAt_ = at;
        engine::Input::QueueDerivedPointer({kPadFinger, at, engine::PointerPhase::Move});
    }
}

void GamepadInput::Buttons() {
    const std::vector<std::string> panels = engine::UISystem::VisiblePanelNames();
    auto visible = [&](std::string_view name) { return std::find(panels.begin(), panels.end(), name) != panels.end(); };
    // The HUD goes first, so one press of X cannot reload through both panels.
    if (visible(InputController::kHudPanel)) {
        if (Gamepad::GetButtonDown(GamepadButton::X)) InputController::PressButton(InputController::kHudReload);
        if (Gamepad::GetButtonDown(GamepadButton::B)) InputController::PressButton(InputController::kHudKick);
        if (Gamepad::GetButtonDown(GamepadButton::Y)) InputController::PressButton(InputController::kHudSwap);
        if (Gamepad::GetButtonDown(GamepadButton::Start)) InputController::PressButton(InputController::kHudPause);
    } else if (visible(InputController::kMenuBar)) {
        if (Gamepad::GetButtonDown(GamepadButton::X)) InputController::PressButton(InputController::kMenuReload);
        if (Gamepad::GetButtonDown(GamepadButton::Y)) InputController::PressButton(InputController::kMenuSwap);
    }
}

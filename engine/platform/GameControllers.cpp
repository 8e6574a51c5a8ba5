/*
 * Feeds SDL controller events into the engine's single Gamepad. Open starts the subsystem and is
 * the only way to get an instance, so the destructor's shutdown always pairs with a successful
 * start. After that HandleEvent drives everything: device events open and close pads in open_, and
 * axis and button events pass through only for pads held there. The Gamepad's connected state
 * follows whether open_ has entries.
 */
#include "engine/platform/GameControllers.h"

#include <SDL2/SDL.h>

#include "engine/input/Gamepad.h"
#include "engine/log/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {
namespace {

// The signed 16-bit range is lopsided, so each side has its own divisor: -32768 gives exactly -1
// and 32767 exactly 1. Triggers report from 0 up and so stay within [0, 1].
float StickValue(Sint16 raw) { return raw < 0 ? float(raw) / 32768.0f : float(raw) / 32767.0f; }

void SetAxis(Uint8 sdlAxis, Sint16 raw) {
    switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: Gamepad::SetAxis(GamepadAxis::LeftX, StickValue(raw)); break;
    case SDL_CONTROLLER_AXIS_LEFTY: Gamepad::SetAxis(GamepadAxis::LeftY, -StickValue(raw)); break; // SDL's y is down
    case SDL_CONTROLLER_AXIS_RIGHTX: Gamepad::SetAxis(GamepadAxis::RightX, StickValue(raw)); break;
    case SDL_CONTROLLER_AXIS_RIGHTY: Gamepad::SetAxis(GamepadAxis::RightY, -StickValue(raw)); break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Gamepad::SetAxis(GamepadAxis::TriggerLeft, StickValue(raw)); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Gamepad::SetAxis(GamepadAxis::TriggerRight, StickValue(raw)); break;
    default: break;
    }
}

GamepadButton ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    // Count stands for a button with no counterpart here; HandleEvent passes it on to
    // Gamepad::SetButton like the others.
    default: return GamepadButton::Count;
    }
}

} // namespace

std::unique_ptr<GameControllers> GameControllers::Open(std::string& error) {
    if (!Sdl().ok()) {
        error = "cannot start SDL game controllers: " + Sdl().error;
        return nullptr;
    }
    if (Sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start SDL game controllers: ") + Sdl().GetError();
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<GameControllers>(new GameControllers());
}

GameControllers::~GameControllers() {
    // Pads are closed while the subsystem that owns them is still running.
    for (auto& [id, pad] : open_) Sdl().GameControllerClose(pad);
    open_.clear();
    Gamepad::SetConnected(false);
    Sdl().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GameControllers::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    // For an added device `which` is a device index; in the other controller events it is an
    // instance id, the key of open_.
    case SDL_CONTROLLERDEVICEADDED: Add(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Remove(event.cdevice.which); return true;
    case SDL_CONTROLLERAXISMOTION:
        // An event from a pad that is not open changes nothing, yet still counts as handled.
        if (open_.count(event.caxis.which)) SetAxis(event.caxis.axis, event.caxis.value);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (open_.count(event.cbutton.which)) Gamepad::SetButton(ButtonOf(event.cbutton.button), event.cbutton.state == SDL_PRESSED);
        return true;
    default: return false;
    }
}

void GameControllers::Add(int deviceIndex) {
    // Device indices shift as pads come and go, while the instance id stays with a pad for as long
    // as it is connected, so pads are stored by id.
    const SDL_JoystickID id = Sdl().JoystickGetDeviceInstanceID(deviceIndex);
    // A pad announced twice is opened once; a second open would need a second close.
    if (open_.count(id)) return;
    SDL_GameController* pad = Sdl().GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("Game controller: cannot open a pad: ") + Sdl().GetError());
        return;
    }
    open_[id] = pad;
    Gamepad::SetConnected(true);
    // SDL may have no name for a pad and return null, which must not reach std::string.
    const char* name = Sdl().GameControllerName(pad);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void GameControllers::Remove(int instanceId) {
    const auto found = open_.find(instanceId);
    // A pad that failed to open was never stored, so its removal ends here without disturbing the
    // Gamepad.
    if (found == open_.end()) return;
    Sdl().GameControllerClose(found->second);
    open_.erase(found);
    Log::Info("Game controller disconnected");
    // The pad that is left (if any) reports its state again only as it changes: start from rest.
    Gamepad::SetConnected(false);
    // With two pads and one unplugged, the Gamepad goes disconnected and then connected again,
    // which drops input still held from the removed pad.
    if (!open_.empty()) Gamepad::SetConnected(true);
}

} // namespace engine

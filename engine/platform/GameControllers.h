#pragma once
// SDL's game controllers as the engine's Gamepad. Opening it starts SDL's game-controller
// subsystem; SDL then reports every pad already plugged in as added. HandleEvent takes the
// controller events of the window's event loop:
//   added    -> the pad is opened; the Gamepad reads connected
//   removed  -> the pad is closed; with no pad left every button is released and every axis
//               centred (a trigger held at the unplug lifts its touch)
//   axis     -> sticks to [-1, 1] with +y up, triggers to [0, 1]
//   button   -> A, B, X, Y, Back, Start, the shoulders and the D-pad
// Several pads feed the one Gamepad; the last event wins.
#include <map>
#include <memory>
#include <string>

struct _SDL_GameController;
union SDL_Event;

namespace engine {

class GameControllers {
public:
    // Null with `error` set when SDL's game-controller subsystem cannot start.
    static std::unique_ptr<GameControllers> Open(std::string& error);
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // True when the event was a game-controller event.
    bool HandleEvent(const SDL_Event& event);
    int openCount() const { return static_cast<int>(open_.size()); }

private:
    GameControllers() = default;
    void Add(int deviceIndex);
    void Remove(int instanceId);

    std::map<int, _SDL_GameController*> open_; // by SDL joystick instance id
};

} // namespace engine

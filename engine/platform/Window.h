#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context (through libepoxy).
//
// PumpEvents turns SDL events into the engine's terms:
//   mouse        -> pointer finger 0 (left button), touch fingers -> pointers 1, 2, ...
//   positions    -> drawable pixels with the origin at the bottom-left (y flipped)
//   keys         -> the names Input.h lists (repeats dropped); F11 also toggles fullscreen (and
//                   back to the window's size before it)
//   focus lost / minimised -> Engine::QueueBackground(true); regained / restored -> false
//   close        -> Engine::QueueQuit()
//   resize       -> Screen::SetSize(drawable size)
//   game controllers -> the Gamepad, through GameControllers (plugging and unplugging in play)
// Without WindowSettings::playerInput (a replay, whose recording holds all of these) the pointer,
// keys and controllers are dropped, focus changes pause the window (paused()) but not the game, and
// a resize leaves Screen alone; F11 and close still work. The game then draws at the recorded screen
// size, so the window (when not fullscreen) asks to take that size: the picture fills it.
// One window at a time; it owns SDL's video subsystem while it lives.
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/WindowSettings.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;
class GameControllers;

class Window {
public:
    // Opens the window and makes its GL context current. Null with `error` set when it cannot.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void PumpEvents(Engine& engine);
    void SwapBuffers();
    // True while the window is minimised or has lost the focus (the game is paused then).
    bool paused() const { return paused_; }
    // Sleeps until an event arrives (left queued for PumpEvents) or `timeoutMs` has passed: how a
    // paused window waits without drawing or spinning.
    void WaitForEvent(int timeoutMs);

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    bool vsync() const { return vsync_; }
    // False when SDL drew to no screen (its off-screen or dummy driver: no display was there to
    // show the window on). Pictures still work; a player sees nothing.
    bool onScreen() const;

    // The SDL key name mapped to the engine's key name, or empty for keys the game does not know.
    static std::string KeyName(int sdlKeycode);

private:
    Window() = default;
    void HandleWindowEvent(const SDL_Event& event, Engine& engine);
    void HandleMouse(const SDL_Event& event);
    void HandleTouch(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void RefreshSize();
    void FollowRecordedScreen();
    void SetPaused(Engine& engine, bool paused);
    int FingerSlot(long long sdlFinger, bool release);

    std::unique_ptr<GameControllers> pads_; // null when SDL's controllers cannot start
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool paused_ = false;
    bool playerInput_ = true;
    bool mouseDown_ = false;
    int windowWidth_ = 0, windowHeight_ = 0;
    int windowedWidth_ = 0, windowedHeight_ = 0; // the size before going fullscreen
    int drawableWidth_ = 0, drawableHeight_ = 0;
    // A replay's last request to take the recorded screen size, and the drawable size it left: a
    // window manager that refused it is not asked again until the size or the window changes.
    int askedWidth_ = 0, askedHeight_ = 0;
    int leftWidth_ = 0, leftHeight_ = 0;
    long long fingers_[10] = {};  // SDL finger id per pointer slot 1..10 (0 = free)
};

} // namespace engine

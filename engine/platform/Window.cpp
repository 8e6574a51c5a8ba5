/*
 * Opens an SDL window with an OpenGL context and turns its events into the engine's pointer, key,
 * pause and quit inputs. PumpEvents drains the queue, offering each event to the game controllers
 * first, then sending the rest to the handler for its kind. With playerInput_ set, the window
 * feeds the input and sets Screen's size; without it, as in a replay, Screen's size leads and the
 * window follows. SDL reports the mouse in window units, so the cached window and drawable sizes
 * are needed to convert it to pixels.
 */
#include "engine/platform/Window.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/GameControllers.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {
namespace {

// FingerSlot walks fingers_ up to this count, so that array must have at least as many entries.
constexpr int kMaxTouchSlots = 10;

// Single-sampled: the renderer draws the 3D scene with samples of its own where they pay.
SDL_Window* CreateGlWindow(const WindowSettings& s) {
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before either.
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Sdl().GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    Sdl().GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    // High-density drawing means the drawable can have more pixels than the window has units.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    return Sdl().CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    if (!Sdl().ok()) {
        error = "cannot start SDL video: " + Sdl().error;
        return nullptr;
    }
    // Touches arrive as touches and the mouse as the mouse: no synthetic copies of either.
    Sdl().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Sdl().SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + Sdl().GetError();
        return nullptr;
    }
    // From here on an early return destroys the window object, whose destructor releases what was
    // made and balances the InitSubSystem above.
    std::unique_ptr<Window> w(new Window());
    w->window_ = CreateGlWindow(settings);
    if (!w->window_) {
        error = std::string("cannot open the window: ") + Sdl().GetError();
        return nullptr;
    }
    w->context_ = Sdl().GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + Sdl().GetError();
        return nullptr;
    }
    Sdl().GL_MakeCurrent(w->window_, w->context_);
    // The swap interval belongs to the current context, so this follows GL_MakeCurrent. vsync_ is
    // true only when it was asked for and the driver accepted it.
    w->vsync_ = settings.vsync && Sdl().GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) Sdl().GL_SetSwapInterval(0);
    w->fullscreen_ = settings.fullscreen;
    // Set before RefreshSize, which looks at it to decide whether Screen takes this window's size.
    w->playerInput_ = settings.playerInput;
    w->RefreshSize();
    if (w->playerInput_) {
        std::string padError;
        w->pads_ = GameControllers::Open(padError);
        // A failure here is only logged: the window works without controllers.
        if (!w->pads_) Log::Warning(padError + "; no game controller");
    }
    Log::Info(std::string("Window: ") + std::to_string(w->drawableWidth_) + "x" + std::to_string(w->drawableHeight_) +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

Window::~Window() {
    // Released by hand because a member would otherwise outlive this body, and so the
    // QuitSubSystem at its end.
    pads_.reset();
    if (context_) Sdl().GL_DeleteContext(context_);
    if (window_) Sdl().DestroyWindow(window_);
    Sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PumpEvents(Engine& engine) {
    SDL_Event event;
    while (Sdl().PollEvent(&event)) {
        if (pads_ && pads_->HandleEvent(event)) continue;
        switch (event.type) {
        case SDL_QUIT: engine.QueueQuit(); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event, engine); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            if (playerInput_) HandleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            if (playerInput_) HandleTouch(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event); break;
        default: break;
        }
    }
    // Runs after the queue is empty, so it compares against the size left by any resize events
    // just handled.
    FollowRecordedScreen();
}

void Window::FollowRecordedScreen() {
    const int w = Screen::width(), h = Screen::height();
    // Applies to a windowed replay only: a player's own window size is never overridden, and a
    // fullscreen one is left alone.
    if (playerInput_ || fullscreen_ || w <= 0 || h <= 0) return;
    if (w == drawableWidth_ && h == drawableHeight_) return;
    // Stops repeated requests when the window manager refuses a size. If 2560x1440 was asked for
    // and the window stayed at 1920x1080, nothing more is asked until the recorded size or the
    // window's own size changes.
    if (w == askedWidth_ && h == askedHeight_ && drawableWidth_ == leftWidth_ && drawableHeight_ == leftHeight_) return;
    // The window's size is in window units, which a high-density display draws at more pixels.
    const double perPixelX = drawableWidth_ > 0 ? double(windowWidth_) / drawableWidth_ : 1.0;
    const double perPixelY = drawableHeight_ > 0 ? double(windowHeight_) / drawableHeight_ : 1.0;
    // A 960x540 window drawn at 1920x1080 has 0.5 units per pixel, so a recorded 1280x720 asks for
    // 640x360. The minimum of 1 guards against rounding down to zero.
    Sdl().SetWindowSize(window_, std::max(1, int(std::lround(w * perPixelX))), std::max(1, int(std::lround(h * perPixelY))));
    RefreshSize();
    askedWidth_ = w;
    askedHeight_ = h;
    // Taken after the refresh, so it holds what the window really became, which may differ from
    // what was asked.
    leftWidth_ = drawableWidth_;
    leftHeight_ = drawableHeight_;
}

void Window::SwapBuffers() { Sdl().GL_SwapWindow(window_); }

// With a null event SDL leaves what arrived in the queue, for PumpEvents to read.
void Window::WaitForEvent(int timeoutMs) { Sdl().WaitEventTimeout(nullptr, timeoutMs); }

bool Window::onScreen() const {
    const char* driver = Sdl().GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    // These are the names of SDL's drivers that show nothing to a user.
    return name != "offscreen" && name != "dummy";
}

void Window::SetFullscreen(bool fullscreen) {
    // Without this, a repeated request for fullscreen would save the fullscreen size as the
    // windowed one.
    if (fullscreen == fullscreen_) return;
    // The size the player gave the window, to come back to: not every window manager restores it.
    if (fullscreen) Sdl().GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    // On failure fullscreen_ keeps its old value, so the next toggle asks for the same change
    // again.
    if (Sdl().SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: cannot change fullscreen: ") + Sdl().GetError());
        return;
    }
    // A window opened in fullscreen has not been through the save above, hence the test for a
    // usable size.
    if (!fullscreen && windowedWidth_ > 0 && windowedHeight_ > 0) Sdl().SetWindowSize(window_, windowedWidth_, windowedHeight_);
    fullscreen_ = fullscreen;
    RefreshSize();
}

void Window::HandleWindowEvent(const SDL_Event& event, Engine& engine) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: SetPaused(engine, true); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: SetPaused(engine, false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: RefreshSize(); break;
    case SDL_WINDOWEVENT_CLOSE: engine.QueueQuit(); break;
    default: break;
    }
}

// Focus and minimise events come in pairs and repeats; the game hears each change once.
void Window::SetPaused(Engine& engine, bool paused) {
    if (paused == paused_) return;
    // Tracked in a replay too; only the message to the game depends on playerInput_.
    paused_ = paused;
    if (playerInput_) engine.QueueBackground(paused); // a replay's game hears the recording's pauses
}

void Window::HandleMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        // A mouse event made from a touch is dropped, since HandleTouch reports that touch itself.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return; // pointers move only while held
    } else if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    // Motion and button events are different members of SDL's union, so the coordinates must come
    // from the one that matches the type.
    const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
    const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
    const float sx = windowWidth_ > 0 ? float(drawableWidth_) / float(windowWidth_) : 1.0f;
    const float sy = windowHeight_ > 0 ? float(drawableHeight_) / float(windowHeight_) : 1.0f;
    PointerEvent p;
    p.finger = 0;
    // Scales to pixels and flips y to a bottom-left origin: with a 960x540 window drawn at
    // 1920x1080, a click at (100, 50) becomes (200, 980).
    p.position = {float(x) * sx, float(drawableHeight_) - float(y) * sy};
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        p.phase = PointerPhase::Down;
        mouseDown_ = true;
    } else if (event.type == SDL_MOUSEBUTTONUP) {
        p.phase = PointerPhase::Up;
        mouseDown_ = false;
    } else {
        p.phase = PointerPhase::Move;
    }
    Input::QueuePointer(p);
}

// SDL finger ids are arbitrary 64-bit values; the game numbers touches 1.. like a phone's fingers.
int Window::FingerSlot(long long sdlFinger, bool release) {
    const long long key = sdlFinger + 1; // 0 marks a free slot
    // Known fingers are looked up first, so a touch keeps its number while it moves. A release
    // frees the slot but still returns the number, which the Up event needs.
    for (int i = 0; i < kMaxTouchSlots; ++i)
        if (fingers_[i] == key) {
            if (release) fingers_[i] = 0;
            return i + 1;
        }
    // An unknown finger being lifted must not take a slot.
    if (release) return -1;
    // The lowest free slot is reused: with fingers 1 and 2 down, lifting 1 gives the next touch
    // number 1.
    for (int i = 0; i < kMaxTouchSlots; ++i)
        if (fingers_[i] == 0) {
            fingers_[i] = key;
            return i + 1;
        }
    return -1;
}

void Window::HandleTouch(const SDL_Event& event) {
    const bool up = event.type == SDL_FINGERUP;
    const int slot = FingerSlot(static_cast<long long>(event.tfinger.fingerId), up);
    if (slot < 0) return; // more fingers than the game tracks, or an unknown release
    PointerEvent p;
    // Slots start at 1, so a touch never shares finger 0 with the mouse.
    p.finger = slot;
    // Touch coordinates are normalised over the window, top-left origin.
    p.position = {event.tfinger.x * float(drawableWidth_), (1.0f - event.tfinger.y) * float(drawableHeight_)};
    p.phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down : up ? PointerPhase::Up : PointerPhase::Move;
    Input::QueuePointer(p);
}

void Window::HandleKey(const SDL_Event& event) {
    // A held key counts as one press; the system's auto-repeat is dropped.
    if (event.key.repeat) return;
    const bool down = event.type == SDL_KEYDOWN;
    // Handled before the playerInput_ test, so F11 also works while a replay runs. In a played
    // window the key is still queued for the game afterwards.
    if (down && event.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
    if (!playerInput_) return;
    const std::string name = KeyName(event.key.keysym.sym);
    if (!name.empty()) Input::QueueKey(name, down);
}

std::string Window::KeyName(int key) {
    // SDL's letter and digit codes are consecutive, so the offset from the first gives the
    // character: SDLK_d becomes "D".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
    switch (key) {
    case SDLK_SPACE: return "Space";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_RETURN: return "Return";
    case SDLK_TAB: return "Tab";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LSHIFT: return "LeftShift";
    // An empty name tells HandleKey to ignore the key.
    default: return {};
    }
}

void Window::RefreshSize() {
    // Both sizes are read together because the mouse scaling and the replay resize use their
    // ratio.
    Sdl().GetWindowSize(window_, &windowWidth_, &windowHeight_);
    Sdl().GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // In a replay the screen sizes are recorded inputs: the recorded taps land by them.
    if (playerInput_) Screen::SetSize(drawableWidth_, drawableHeight_);
}

} // namespace engine

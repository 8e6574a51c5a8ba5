#pragma once
// How the game's window opens. Landscape 1280x720 by default, like a phone held sideways.
#include <string>

namespace engine {

struct WindowSettings {
    std::string title = "Precinct Z";
    int width = 1280;       // window size in screen points (the drawable may be larger on HiDPI)
    int height = 720;
    bool fullscreen = false; // desktop fullscreen; F11 toggles it while running
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;     // no visible window (off-screen renders, tests)
    // False while a recording plays back: its inputs alone are the game's, so the window's pointer,
    // keys and game controllers reach the game no more, nor do its focus changes or its size (the
    // recording holds the run's own). Closing still quits, and the window still sleeps while away.
    bool playerInput = true;
};

} // namespace engine

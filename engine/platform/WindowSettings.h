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
};

} // namespace engine

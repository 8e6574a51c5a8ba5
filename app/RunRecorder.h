#pragma once
// Writes a recording of the running session (--record): the header given at the start, then every
// input the frame loop applies and every change of frame length or screen size, with its frame.
#include <string>

#include "app/InputRecording.h"

namespace engine {
class Engine;
}

namespace app {

class RunRecorder {
public:
    RunRecorder(std::string path, InputRecording header) : path_(std::move(path)), recording_(std::move(header)) {}

    // Watches the engine's input, the game controller and application events from now on.
    void Attach(engine::Engine& engine);
    // Before each frame: notes its length and the screen size when they changed.
    void BeforeFrame(double unscaledDelta);
    // Stops watching and writes the file; false with `error` set when it cannot be written.
    bool Write(engine::Engine& engine, std::string& error);

private:
    std::string path_;
    InputRecording recording_;
    double lastDelta_ = -1.0;
    int width_ = 0, height_ = 0;
};

} // namespace app

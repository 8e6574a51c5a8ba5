#pragma once
// Plays a recording back (--replay): before each frame it sets the recorded frame length and screen
// size and hands the engine (and the game controller) the inputs that frame applied when it was
// recorded.
#include "app/InputRecording.h"

namespace engine {
class Engine;
}

namespace app {

class RunReplayer {
public:
    explicit RunReplayer(InputRecording recording) : recording_(std::move(recording)) {}

    // Queues this frame's inputs; returns the frame's length.
    double BeforeFrame(engine::Engine& engine);
    // Every recorded frame has been played.
    bool finished() const;
    const InputRecording& recording() const { return recording_; }

private:
    InputRecording recording_;
    size_t next_ = 0;
    double delta_ = 1.0 / 60.0;
};

} // namespace app

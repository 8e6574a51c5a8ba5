/*
 * Turns engine callbacks into one list of frame-stamped entries. Attach registers lambdas that
 * append input as it is applied, BeforeFrame adds a frame's length and screen size when they
 * differ from the last ones noted, and Write removes the lambdas, then saves the list. The lambdas
 * hold this recorder's address, so it must stay alive and in place from Attach to Write.
 */
#include "app/RunRecorder.h"

#include "engine/core/Engine.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

namespace app {

void RunRecorder::Attach(engine::Engine& engine) {
    engine::Input::SetObserver([this](const engine::PointerEvent* pointer, std::string_view key, bool down) {
        RecordedInput in;
        in.frame = engine::Time::frameCount();
        if (pointer) {
            in.kind = RecordedInput::Kind::Pointer;
            in.pointer = *pointer;
        } else {
            in.kind = RecordedInput::Kind::Key;
            in.name = std::string(key);
            in.down = down;
        }
        recording_.inputs.push_back(std::move(in));
    });
    engine::Gamepad::SetObserver([this](const engine::GamepadChange& change) {
        RecordedInput in;
        in.frame = engine::Time::frameCount();
        in.kind = RecordedInput::Kind::Pad;
        in.pad = change;
        recording_.inputs.push_back(in);
    });
    engine.SetApplicationObserver([this](const char* event) {
        RecordedInput in;
        in.frame = engine::Time::frameCount() + 1; // queued between frames: the next one delivers it
        in.kind = RecordedInput::Kind::App;
        in.name = event;
        recording_.inputs.push_back(std::move(in));
    });
}

void RunRecorder::BeforeFrame(double unscaledDelta) {
    // The counter has not advanced yet, so the frame about to run is one more: at a count of 41,
    // the entries belong to frame 42.
    const std::int64_t frame = engine::Time::frameCount() + 1;
    if (engine::Screen::width() != width_ || engine::Screen::height() != height_) {
        width_ = engine::Screen::width();
        height_ = engine::Screen::height();
        RecordedInput in;
        in.frame = frame;
        in.kind = RecordedInput::Kind::Screen;
        in.width = width_;
        in.height = height_;
        recording_.inputs.push_back(in);
    }
    // An exact comparison, so even the smallest change is kept. The starting value of -1 makes the
    // first real frame length count as a change.
    if (unscaledDelta != lastDelta_) {
        lastDelta_ = unscaledDelta;
        RecordedInput in;
        in.frame = frame;
        in.kind = RecordedInput::Kind::Delta;
        in.seconds = unscaledDelta;
        recording_.inputs.push_back(in);
    }
}

bool RunRecorder::Write(engine::Engine& engine, std::string& error) {
    engine::Input::SetObserver(nullptr);
    engine::Gamepad::SetObserver(nullptr);
    engine.SetApplicationObserver(nullptr);
    recording_.frames = engine::Time::frameCount();
    return recording_.Save(path_, error);
}

} // namespace app

/*
 * Feeds a recording back to the engine by walking its input list once, with next_ marking the
 * first entry not yet applied. BeforeFrame must run before each frame, since it works out the
 * coming frame from the engine's counter. The list has to be in frame order, because the walk
 * stops at the first entry of a later frame.
 */
#include "app/RunReplayer.h"

#include "engine/core/Engine.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

namespace app {
namespace {

// Hands the pad the recorded change as the device did: the frame about to run takes it.
void ApplyPad(const engine::GamepadChange& change) {
    using Kind = engine::GamepadChange::Kind;
    switch (change.kind) {
    case Kind::Connect: engine::Gamepad::SetConnected(true); break;
    case Kind::Disconnect: engine::Gamepad::SetConnected(false); break;
    case Kind::Axis: engine::Gamepad::SetAxis(change.axis, change.value); break;
    case Kind::Button: engine::Gamepad::SetButton(change.button, change.pressed); break;
    }
}

} // namespace

double RunReplayer::BeforeFrame(engine::Engine& engine) {
    const std::int64_t frame = engine::Time::frameCount() + 1;
    const auto& inputs = recording_.inputs;
    for (; next_ < inputs.size() && inputs[next_].frame <= frame; ++next_) {
        const RecordedInput& in = inputs[next_];
        switch (in.kind) {
        // Lengths are recorded only when they change, so delta_ keeps its value across calls: 0.02
        // set at frame 10 also serves frame 11 if no new entry comes.
        case RecordedInput::Kind::Delta: delta_ = in.seconds; break;
        case RecordedInput::Kind::Screen: engine::Screen::SetSize(in.width, in.height); break;
        case RecordedInput::Kind::Pointer: engine::Input::QueuePointer(in.pointer); break;
        case RecordedInput::Kind::Key: engine::Input::QueueKey(in.name, in.down); break;
        case RecordedInput::Kind::App:
            // Apart from "quit", a name is a background change: "pause" enters it, anything else
            // leaves it.
            if (in.name == "quit") engine.QueueQuit();
            else engine.QueueBackground(in.name == "pause");
            break;
        case RecordedInput::Kind::Pad: ApplyPad(in.pad); break;
        }
    }
    return delta_;
}

bool RunReplayer::finished() const { return engine::Time::frameCount() >= recording_.frames; }

} // namespace app

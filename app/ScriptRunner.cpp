/*
 * Carries out the commands of a script by turning them into queued pointer, key and application
 * events or automation calls. ApplyDue walks the commands in script order with next_ and hands
 * each due one to Apply, which reports a failure with the script position that Where puts in
 * front.
 */
#include "app/ScriptRunner.h"

#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace app {
namespace {
// Script coordinates are canvas units of the 1920x1080 reference resolution.
glm::vec2 CanvasToScreen(float x, float y) {
    // The axes scale separately: x = 960 on a screen 1280 wide gives 640.
    return {x * engine::Screen::width() / 1920.0f, y * engine::Screen::height() / 1080.0f};
}
constexpr int kScriptFinger = 9; // apart from the fingers the bot and the joystick use
} // namespace

// Gives messages a "file:line: " prefix that points at the command in the script.
std::string ScriptRunner::Where(const engine::ScriptCommand& cmd) const {
    return script_.file + ":" + std::to_string(cmd.line) + ": ";
}

bool ScriptRunner::ApplyDue(double unscaledTime, std::string& error) {
    // The small allowance lets a command at 1.0 run when summed frame times land a hair below 1. A
    // command also waits for those before it in the script, even if its own time is earlier.
    while (next_ < script_.commands.size() && script_.commands[next_].seconds <= unscaledTime + 1e-9) {
        // On failure next_ stays on the failed command, so another call would try the same one
        // again.
        if (!Apply(script_.commands[next_], error)) return false;
        ++next_;
    }
    return true;
}

bool ScriptRunner::Apply(const engine::ScriptCommand& cmd, std::string& error) {
    using engine::ScriptVerb;
    engine::Engine& e = engine::Engine::Current();
    switch (cmd.verb) {
    case ScriptVerb::Click: {
        auto at = engine::Automation::LocateElement(cmd.name);
        if (!at) {
            error = Where(cmd) + "there is no interface element named '" + cmd.name + "'";
            return false;
        }
        // A tap: down and up at the element's centre, as a finger would (whatever is on top gets it).
        engine::Input::QueuePointer({kScriptFinger, *at, engine::PointerPhase::Down});
        engine::Input::QueuePointer({kScriptFinger, *at, engine::PointerPhase::Up});
        return true;
    }
    case ScriptVerb::Down:
        engine::Input::QueuePointer({kScriptFinger, CanvasToScreen(cmd.x, cmd.y), engine::PointerPhase::Down});
        return true;
    case ScriptVerb::Move:
        engine::Input::QueuePointer({kScriptFinger, CanvasToScreen(cmd.x, cmd.y), engine::PointerPhase::Move});
        return true;
    case ScriptVerb::Up:
        engine::Input::QueuePointer({kScriptFinger, CanvasToScreen(cmd.x, cmd.y), engine::PointerPhase::Up});
        return true;
    case ScriptVerb::Stick:
    case ScriptVerb::StickRelease:
        // Both stick verbs share this call; the flag is true to hold the stick and false to let it
        // go.
        if (!engine::Automation::DriveStick(cmd.verb == ScriptVerb::Stick, {cmd.x, cmd.y})) {
            error = Where(cmd) + "there is no joystick on screen to hold";
            return false;
        }
        return true;
    case ScriptVerb::Key: engine::Input::QueueKey(cmd.name, cmd.down); return true;
    case ScriptVerb::Pause: e.QueueBackground(true); return true;
    case ScriptVerb::Resume: e.QueueBackground(false); return true;
    case ScriptVerb::Quit: e.QueueQuit(); return true;
    case ScriptVerb::Bot:
        if (!engine::Automation::DriveBot(cmd.name)) {
            error = Where(cmd) + "there is no bot in this run to switch to '" + cmd.name + "'";
            return false;
        }
        return true;
    }
    return true;
}

} // namespace app

#pragma once
// Plays an input script against the running engine: each command is applied in the first frame
// whose unscaled time has reached the command's time.
#include <string>

#include "engine/automation/Script.h"

namespace app {

class ScriptRunner {
public:
    explicit ScriptRunner(engine::Script script) : script_(std::move(script)) {}

    // Applies the commands that are due. Returns false with `error` set when a command cannot be
    // carried out (for example a click on an element that does not exist).
    bool ApplyDue(double unscaledTime, std::string& error);
    bool finished() const { return next_ >= script_.commands.size(); }

private:
    bool Apply(const engine::ScriptCommand& cmd, std::string& error);
    std::string Where(const engine::ScriptCommand& cmd) const;

    engine::Script script_;
    size_t next_ = 0;
};

} // namespace app

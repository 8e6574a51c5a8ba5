#pragma once
// Input scripts for headless runs: one command per line, "SECONDS VERB ARGS...", '#' starts a
// comment. SECONDS counts unscaled time from the start of the run. Verbs:
//   click NAME | down X Y | move X Y | up X Y | stick X Y | stick release | key NAME down|up
//   pause | resume | quit | bot SKILL|none
// Coordinates are 1920x1080 canvas units, origin bottom-left. Every number must be finite; times lie
// from 0 to a day. A line that cannot be read is an error naming the file and line.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ScriptVerb { Click, Down, Move, Up, Stick, StickRelease, Key, Pause, Resume, Quit, Bot };

struct ScriptCommand {
    double seconds = 0;
    ScriptVerb verb = ScriptVerb::Quit;
    std::string name;      // click element, key name, bot skill
    float x = 0, y = 0;    // pointer or stick axes
    bool down = false;     // key state
    int line = 0;
    std::string text;      // the line as written, for error messages
};

struct Script {
    // Caps that keep a run finite and its memory small: a day of play, 1 MiB, 1024 characters a line.
    static constexpr double kMaxSeconds = 86400;
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr size_t kMaxLineLength = 1024;

    std::string file;
    std::vector<ScriptCommand> commands; // in time order (stable for equal times)

    // Parses the text; on failure returns none and sets `error` to "FILE:LINE: reason".
    static std::optional<Script> Parse(const std::string& text, const std::string& file, std::string& error);
    static std::optional<Script> Load(const std::string& path, std::string& error);
};

} // namespace engine

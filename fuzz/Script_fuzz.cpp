// The script parser: any text parses or is refused with a reason naming the file; a parsed script
// holds only finite times within a day and stick axes within [-1, 1].
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/automation/Script.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Scratch();
    std::string error;
    const auto script = engine::Script::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
    if (!script) {
        fuzz::Require(error.rfind("fuzz.txt", 0) == 0, "a refusal names the file");
        return 0;
    }
    double last = 0;
    for (const engine::ScriptCommand& c : script->commands) {
        fuzz::Require(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= engine::Script::kMaxSeconds,
                      "times are finite and within a day");
        fuzz::Require(c.seconds >= last, "commands are in time order");
        last = c.seconds;
        fuzz::Require(std::isfinite(c.x) && std::isfinite(c.y), "coordinates are finite");
        if (c.verb == engine::ScriptVerb::Stick)
            fuzz::Require(std::abs(c.x) <= 1 && std::abs(c.y) <= 1, "stick axes lie in [-1, 1]");
    }
    return 0;
}

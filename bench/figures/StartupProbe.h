#pragma once
// `precinct_bench --startup-probe headless|window DATA_DIR`: starts the game as `precinct play` does
// (headless, or in a window with audio and renderer) and runs frames with the fixed 1/60 s step,
// as fast as they go, until the main scene has run its first frame: the menu takes input from then
// on. Prints one line, `ready=MS waited=MS`: the monotonic clock at that moment, and the time spent
// in the loading scene's fixed wait (its frames before the main scene's load), which the start-up
// figures leave out.
#include <string>

namespace bench {

int RunStartupProbe(const std::string& mode, const std::string& dataDir);

} // namespace bench

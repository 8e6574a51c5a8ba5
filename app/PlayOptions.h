#pragma once
// Options of `precinct play` (and of the commands that play, such as screenshot and simulate).
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct PlayOptions {
    bool headless = false;
    std::optional<int> level;          // counted from 1, as players count
    std::string bot = "none";          // weak, medium, strong, a number in [0, 1], or none
    std::optional<double> seconds;     // unscaled seconds to run
    std::uint32_t seed = 0;            // 0: chosen from the clock and printed
    std::string script;
    std::string dumpState;
    std::string dataDir;
    std::string platform;              // pretend to be another platform (android, iphone, ...)
    std::string contentDir;
    std::string loadout = "profile";   // the bot's guns: profile, best, or GUN[,GUN]
    std::string record;                // write the run's inputs here
    std::string replay;                // play a recording's inputs instead of the bot and the script
    std::string traceOut;              // write the battle's trace lines here
    int windowWidth = 1280;            // the window's size in screen points (--window WIDTHxHEIGHT)
    int windowHeight = 720;
    std::optional<double> adsFill;     // overrides the setting adsFill (0 to 1)
    std::string now;                   // "YYYY-MM-DD HH:MM[:SS]": run as if started at that local time
    std::optional<std::string> remoteConfigUrl; // overrides the setting remoteConfigUrl
    bool playerWatchesAds = false;     // a window with a player: nobody closes ads for them
    bool offline = false;              // report no network (the no-network panel shows)
};

} // namespace app

#pragma once
// `precinct simulate`: plays levels headless with the bot and prints the balance report.
#include <string>

namespace CLI {
class App;
}

namespace app {

struct SimulateArguments {
    std::string levels = "1-24";
    std::string runs = "10";
    std::string seed = "1";
    std::string skill = "strong";     // one skill or a comma list of them
    std::string loadout = "best";
    std::string contentDir;
    std::string jobs;                 // empty: one worker per core
    std::string outDir = ".";
};

// Adds the subcommand and its options; returns it so the caller can ask whether it was parsed.
CLI::App* AddSimulateCommand(CLI::App& cli, SimulateArguments& arguments);
// Checks the arguments (exit 2, saying what is allowed, on a bad one), plays, reports. Exit code.
int RunSimulate(const SimulateArguments& arguments);

} // namespace app

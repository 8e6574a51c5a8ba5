#pragma once
// `precinct soak`: plays many battles one after another in this process (SoakRun), prints what
// each left behind, then the checks (SoakCheck) and a verdict. Exit 0 when every check passes, 1
// when one fails (each failure named), 2 when the soak could not run or its arguments are refused.
#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct SoakArguments {
    int battles = 200;
    std::uint32_t seed = 1;
    std::string levels;               // "A-B" or "A"; empty: every level
    std::string skills = "weak,medium,strong,0.1,0.5,0.8";
    std::string contentDir;
    std::string csv;                  // also write each battle's sample here
};

CLI::App* AddSoakCommand(CLI::App& cli, SoakArguments& arguments);
int RunSoak(const SoakArguments& arguments);

} // namespace app

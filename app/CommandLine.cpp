#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace app {

int RunCommandLine(int argc, char** argv) {
    CLI::App cli{"Precinct Z"};
    CLI11_PARSE(cli, argc, argv);
    return 0;
}

} // namespace app

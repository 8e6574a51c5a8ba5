#pragma once

namespace app {
// Parses the command line and runs the chosen subcommand. Returns the process exit code.
int RunCommandLine(int argc, char** argv);
}

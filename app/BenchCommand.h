#pragma once
// `precinct bench [--only A,B] [--quick] [--check A,B]`: the budget figures, one line each,
// `NAME: VALUE UNIT (budget B)`. They are measured by the benchmark binary built beside the game
// (with the tests); this command runs it. Exit code 2 when it is not there, 1 when a figure named
// by --check misses its budget.
#include <string>
#include <vector>

namespace app {

int RunBench(const std::vector<std::string>& arguments);

} // namespace app

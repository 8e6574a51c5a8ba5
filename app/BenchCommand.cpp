/*
 * Replaces the running process with the benchmark binary next to the executable, so on success the
 * exit code is that binary's and nothing after the exec runs.
 */
#include "app/BenchCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace app {

int RunBench(const std::vector<std::string>& arguments) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string bench = ((ec ? std::filesystem::current_path() : exe.parent_path()) / "precinct_bench").string();
    std::vector<std::string> args = {bench, "--figures"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must be complete by now and may not
    // grow before the exec.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // An exec throws away unwritten stdio buffers, so pending output goes out first.
    std::fflush(stdout);
    ::execv(bench.c_str(), argv.data());
    std::fprintf(stderr, "precinct: cannot run %s: %s (it is built with the tests: -DPRECINCT_TESTS=ON)\n",
                 bench.c_str(), std::strerror(errno));
    return 2;
}

} // namespace app

// The benchmark binary. Three ways to run it:
//   precinct_bench [--benchmark_filter=...]      the Google Benchmark set
//   precinct_bench --figures [--only A,B] [--quick] [--check A,B] [--ceiling NAME=VALUE ...]
//                                                 the budget figures, one line each (`precinct bench`);
//                                                 exit 1 when a --check figure misses its budget or a
//                                                 figure is above its --ceiling (a regression guard
//                                                 where the budget is not reached yet)
//   precinct_bench --startup-probe MODE DIR       a child of the start-up figures (StartupProbe.h)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/figures/BattleFigures.h"
#include "bench/figures/DispatchFigures.h"
#include "bench/figures/ProcessFigures.h"
#include "bench/figures/SimulationFigures.h"
#include "bench/figures/StartupProbe.h"

namespace {

struct Group {
    std::vector<std::string> names;
    std::function<bench::Figures(bool quick)> measure;
};

std::vector<Group> Groups() {
    return {
        // First, while this process is small: a child's peak resident size as the kernel reports
        // it includes the size of the process that started it.
        {{"startup_ms", "startup_window_ms", "peak_rss_mb", "peak_rss_window_mb"},
         [](bool) { return bench::MeasureProcessFigures(); }},
        // Before the battles, as `--only` measures them (after them the routine frames come recycled,
        // in no order: the routine phase's prefetch keeps that from costing, see README).
        {{"hook_vs_loop", "resume_vs_function", "raise_vs_function", "raise_vs_function_1", "signals2_vs_raise"},
         [](bool) { return bench::MeasureDispatchFigures(); }},
        {{"frame_30_ms", "frame_30_p99_ms", "allocs_per_frame", "battle_start_ms", "queries_per_frame_ms",
          "frame_1000_ms", "growth_30_1000"},
         [](bool quick) { return bench::MeasureBattleFigures(!quick); }},
        {{"sim_speed_x"}, [](bool) { return bench::MeasureSimulationFigures(); }},
    };
}

std::set<std::string> Names(const std::string& list) {
    std::set<std::string> out;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty()) out.insert(name);
    return out;
}

int RunFigures(int argc, char** argv) {
    std::set<std::string> only, check;
    std::map<std::string, double> ceilings;
    bool quick = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string next = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--quick") quick = true;
        else if (arg == "--only" && i + 1 < argc) only = Names(argv[++i]);
        else if (arg == "--check" && i + 1 < argc) check = Names(argv[++i]);
        else if (arg == "--ceiling" && next.find('=') != std::string::npos) {
            ceilings[next.substr(0, next.find('='))] = std::atof(next.c_str() + next.find('=') + 1);
            ++i;
        } else {
            std::fprintf(stderr, "precinct bench: unknown option '%s' (--only A,B  --quick  --check A,B  --ceiling NAME=VALUE)\n",
                         arg.c_str());
            return 2;
        }
    }
    std::set<std::string> wanted = only;
    wanted.insert(check.begin(), check.end());
    for (const auto& [name, ceiling] : ceilings) wanted.insert(name);
    std::set<std::string> known;
    for (const Group& g : Groups()) known.insert(g.names.begin(), g.names.end());
    for (const std::string& name : wanted)
        if (!known.count(name)) {
            std::fprintf(stderr, "precinct bench: no figure named '%s'\n", name.c_str());
            return 2;
        }
    int missed = 0;
    std::set<std::string> printed;
    for (const Group& g : Groups()) {
        bool run = wanted.empty();
        for (const std::string& name : g.names) run = run || wanted.count(name);
        if (!run) continue;
        for (const bench::Figure& f : g.measure(quick || (!wanted.empty() && !wanted.count("frame_1000_ms") && !wanted.count("growth_30_1000")))) {
            if (!wanted.empty() && !wanted.count(f.name)) continue;
            std::printf("%s\n", f.Line().c_str());
            std::fflush(stdout);
            printed.insert(f.name);
            if (check.count(f.name) && !f.met()) ++missed;
            if (auto c = ceilings.find(f.name); c != ceilings.end() && f.value > c->second) {
                std::fprintf(stderr, "precinct bench: %s is above its ceiling %g\n", f.name.c_str(), c->second);
                ++missed;
            }
        }
    }
    std::set<std::string> guarded = check;
    for (const auto& [name, ceiling] : ceilings) guarded.insert(name);
    for (const std::string& name : guarded)
        if (!printed.count(name)) {
            std::fprintf(stderr, "precinct bench: %s was not measured\n", name.c_str());
            ++missed;
        }
    return missed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--figures") == 0) return RunFigures(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--startup-probe") == 0) return bench::RunStartupProbe(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

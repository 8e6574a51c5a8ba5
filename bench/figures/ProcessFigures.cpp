/*
 * Measures whole processes from outside: the figures come from child programs started from this
 * executable's own folder, each run with an emptied data folder. A failed measurement travels as a
 * negative number until Add turns it into a message and leaves that figure out, so the others
 * still come through. The headless figures need no display; the windowed ones follow only once a
 * display name is known.
 */
#include "bench/figures/ProcessFigures.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/figures/Timing.h"
#include "bench/support/ChildProcess.h"

namespace bench {
namespace {

constexpr int kStartupRuns = 5;

// The process id keeps two benches running at once apart. With the error code passed in, a failed
// removal or creation does not throw, and the caller gets the path either way.
std::string FreshFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("precinct-bench-" + name + "-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

// Median start-up in ms, or a negative number when the probe failed.
double Startup(const std::string& mode, const std::vector<std::string>& env) {
    std::vector<double> samples;
    for (int i = 0; i < kStartupRuns; ++i) {
        // A fresh data folder each time: a second start waits for the app-open advertisement.
        const std::string data = FreshFolder("startup");
        const double launched = std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
        const ChildResult r = RunChild({ExecutableFolder() + "/precinct_bench", "--startup-probe", mode, data}, env);
        double ready = 0, waited = 0;
        // All the runs must succeed: one failed start or unreadable line gives up the whole
        // median.
        if (!r.started || r.exitCode != 0 || std::sscanf(r.out.c_str(), "ready=%lf waited=%lf", &ready, &waited) != 2)
            return -1;
        // Parent and child read the same monotonic clock, so their times subtract directly:
        // launched at 1000, ready at 1100 with 60 spent waiting gives 40 ms.
        samples.push_back(ready - launched - waited);
        std::filesystem::remove_all(data);
    }
    return Quantile(samples, 0.5);
}

// Peak resident size in MB of a level-20 battle: played to its end headless, or its first 25 s in
// a window (where the battle is at its fullest).
double PeakRss(bool window, const std::vector<std::string>& env) {
    const std::string data = FreshFolder("rss");
    const std::string game = ExecutableFolder() + "/precinct";
    std::vector<std::string> argv = {game, "play", "--headless", "--level", "20", "--bot", "strong", "--seed", "3",
                                     "--data-dir", data};
    if (window)
        argv = {game, "screenshot", "--level", "20", "--bot", "strong", "--seed", "3", "--after", "25",
                "--out", data + "/shot.png", "--data-dir", data};
    const ChildResult r = RunChild(argv, env);
    std::filesystem::remove_all(data);
    // The peak of a run that failed may miss the battle, so it becomes -1, which Add drops.
    return r.started && r.exitCode == 0 ? r.peakRssMb : -1;
}

void Add(Figures& out, const char* name, double value, const char* unit, double budget, const char* note) {
    if (value < 0) {
        std::fprintf(stderr, "precinct_bench: %s could not be measured\n", name);
        return;
    }
    out.push_back({name, value, unit, Figure::Goal::AtMost, budget, note});
}

} // namespace

Figures MeasureProcessFigures() {
    Figures out;
    Add(out, "startup_ms", Startup("headless", {}), "ms", 50, "headless");
    Add(out, "peak_rss_mb", PeakRss(false, {}), "MB", 40, "level 20, headless");
    const VirtualDisplay display;
    if (display.display().empty()) {
        std::fprintf(stderr, "precinct_bench: no X server (DISPLAY unset, no Xvfb): windowed figures left out\n");
        return out;
    }
    // Tells the children which display to open their window on.
    const std::vector<std::string> env = {"DISPLAY=" + display.display()};
    Add(out, "startup_window_ms", Startup("window", env), "ms", 250, "virtual X server");
    Add(out, "peak_rss_window_mb", PeakRss(true, env), "MB", 160, "level 20, software renderer");
    return out;
}

} // namespace bench

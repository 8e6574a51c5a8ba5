/*
 * Plays headless battles and turns their timings into figures, each with a budget. Measure starts
 * and warms up one battle, times it frame by frame and returns the raw numbers in a Run, from
 * which MeasureBattleFigures takes medians, a 99th percentile and per-frame means. The 30-zombie
 * battle must succeed first, since the growth figure divides by its median. A battle that fails to
 * start is reported on stderr and adds no figures.
 */
#include "bench/figures/BattleFigures.h"

#include <cstdio>
#include <string>
#include <vector>

#include "bench/figures/Timing.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/StressBattle.h"
#include "engine/physics/Physics.h"

namespace bench {
namespace {

constexpr int kSteadyFrames = 600;       // ten seconds of play
constexpr int kWarmupFrames = 300;
constexpr int kStressFrames = 240;

// When error is not empty the other fields keep their defaults and must not be read as results.
struct Run {
    std::vector<double> frameSeconds;
    std::uint64_t allocations = 0;
    double querySeconds = 0;
    double startSeconds = 0;
    std::uint64_t startAllocations = 0;
    std::string error;
};

Run Measure(int zombies, int frames) {
    Run run;
    StressBattle battle({.zombies = zombies});
    if (!battle.Start(kWarmupFrames, run.error)) return run;
    run.startSeconds = battle.startFrameSeconds();
    run.startAllocations = battle.startFrameAllocations();
    // Reset after Start, so queries made while warming up stay out of the total.
    engine::Physics::ResetQueryStats();
    engine::Physics::SetQueryTiming(true);
    run.frameSeconds.reserve(static_cast<size_t>(frames)); // the measurement allocates nothing itself
    // Opened after the reserve, which would otherwise count as an allocation of the battle.
    const AllocationSpan allocations;
    AllocationCounter::Trace(true);
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        battle.Frame();
        run.frameSeconds.push_back(SecondsSince(start));
    }
    run.allocations = allocations.Taken();
    AllocationCounter::Trace(false);
    engine::Physics::SetQueryTiming(false);
    run.querySeconds = engine::Physics::queryStats().seconds;
    return run;
}

// Takes seconds but a budget in milliseconds: 0.00015 s is reported as 0.15 against 0.2.
Figure Ms(std::string name, double seconds, double budget, std::string note = {}) {
    return {std::move(name), seconds * 1e3, "ms", Figure::Goal::AtMost, budget, std::move(note)};
}

} // namespace

Figures MeasureBattleFigures(bool stress) {
    Figures out;
    const Run small = Measure(30, kSteadyFrames);
    if (!small.error.empty()) {
        std::fprintf(stderr, "precinct_bench: the 30-zombie battle: %s\n", small.error.c_str());
        return out;
    }
    const double frame30 = Quantile(small.frameSeconds, 0.5);
    out.push_back(Ms("frame_30_ms", frame30, 0.2));
    out.push_back(Ms("frame_30_p99_ms", Quantile(small.frameSeconds, 0.99), 0.5));
    // With a budget of 0, a single allocation in 600 frames already gives about 0.0017 and exceeds
    // it.
    out.push_back({"allocs_per_frame", static_cast<double>(small.allocations) / kSteadyFrames, "calls",
                   Figure::Goal::AtMost, 0, "600 frames"});
    out.push_back(Ms("battle_start_ms", small.startSeconds, 8,
                     std::to_string(small.startAllocations) + " allocations"));
    out.push_back(Ms("queries_per_frame_ms", small.querySeconds / kSteadyFrames, 0.05));
    if (!stress) return out;

    const Run large = Measure(1000, kStressFrames);
    if (!large.error.empty()) {
        std::fprintf(stderr, "precinct_bench: the 1000-zombie battle: %s\n", large.error.c_str());
        return out;
    }
    const double frame1000 = Quantile(large.frameSeconds, 0.5);
    out.push_back(Ms("frame_1000_ms", frame1000, 8));
    // The zombies grow about 33 times, so 40 leaves little room beyond linear growth. It also
    // equals the two frame budgets divided, 8 / 0.2.
    out.push_back({"growth_30_1000", frame30 > 0 ? frame1000 / frame30 : 0, "x", Figure::Goal::AtMost, 40, {}});
    return out;
}

} // namespace bench

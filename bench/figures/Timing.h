#pragma once
// Small timing helpers for the figures: medians and percentiles of samples, CPU time, and a
// side-by-side ratio of two pieces of work (A and B in turn, the ratio taken pair by pair, so a
// machine whose speed drifts during the run still compares them fairly).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The q-quantile (0.5 the median) of the samples; 0 for none.
double Quantile(std::vector<double> samples, double q);

// CPU seconds this process has used.
double ProcessCpuSeconds();

// Seconds per call of `work` (which does `calls` calls): the least of `rounds` runs.
double SecondsPerCall(const std::function<void()>& work, std::int64_t calls, int rounds = 5);

// Median over `pairs` of (time of a) / (time of b), a and b run in turn.
double SideBySideRatio(const std::function<void()>& a, const std::function<void()>& b, int pairs = 15);

} // namespace bench

/*
 * Turns clock readings into the figures the benchmarks report. The timers read the clock around
 * the work passed in and reduce many runs to one number, the least or, through Quantile, the
 * median.
 */
#include "bench/figures/Timing.h"

#include <ctime>

namespace bench {

double Quantile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Adding 0.5 rounds to the nearest rank, with no interpolation: for q 0.5, five samples give
    // index 2, and four give 0.5 * 3 + 0.5 = 2, the upper of the middle two.
    const auto index = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double SecondsPerCall(const std::function<void()>& work, std::int64_t calls, int rounds) {
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, SecondsSince(start));
    }
    return best / static_cast<double>(calls);
}

double SideBySideRatio(const std::function<void()>& a, const std::function<void()>& b, int pairs) {
    a();
    b(); // caches and branch predictors warm for both
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        auto start = Clock::now();
        a();
        const double ta = SecondsSince(start);
        start = Clock::now();
        b();
        const double tb = SecondsSince(start);
        // A pair whose b took no measurable time is dropped rather than divided by zero.
        if (tb > 0) ratios.push_back(ta / tb);
    }
    return Quantile(ratios, 0.5);
}

} // namespace bench

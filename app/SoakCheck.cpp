/*
 * Judges a series of per-battle samples with four independent checks, each giving a verdict and a
 * sentence of detail. The samples must be in the order played, since position stands for time. The
 * first three checks describe the first offence and merely count or bound the others. The heap
 * check uses Trend twice, first to price a pooled object and then to measure the growth left after
 * subtracting that price. An empty series fails all four.
 */
#include "app/SoakCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>

namespace app {
namespace {

std::string Where(const SoakSample& s) {
    return "battle " + std::to_string(s.battle) + " (level " + std::to_string(s.level) + ", " + s.skill + ")";
}

std::string Kilobytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f KB", bytes / 1024.0);
    return text;
}

} // namespace

std::vector<SoakFinding> SoakCheck::Run(const std::vector<SoakSample>& samples, const SoakTolerance& tolerance) {
    return {BattlesEnded(samples), NothingLeftBehind(samples, tolerance.baselineBattle), PoolsWithinNeed(samples),
            HeapPlateau(samples, tolerance)};
}

SoakFinding SoakCheck::BattlesEnded(const std::vector<SoakSample>& samples) {
    SoakFinding f{"every battle ended", true, {}};
    int unfinished = 0;
    for (const SoakSample& s : samples) {
        if (s.outcome == "win" || s.outcome == "lose") continue;
        // The post-increment is 0 only for the first unfinished battle, so that one is named.
        // Three of them end up as "... did not end, and 2 more".
        if (unfinished++ == 0) f.detail = Where(s) + " did not end";
    }
    f.passed = unfinished == 0 && !samples.empty();
    // With exactly one unfinished battle none of these branches applies and the detail from the
    // loop stands.
    if (samples.empty()) f.detail = "no battle was played";
    else if (unfinished > 1) f.detail += ", and " + std::to_string(unfinished - 1) + " more";
    else if (f.passed) f.detail = std::to_string(samples.size()) + " won or lost";
    return f;
}

SoakFinding SoakCheck::NothingLeftBehind(const std::vector<SoakSample>& samples, int baselineBattle) {
    SoakFinding f{"no object left behind", true, {}};
    if (samples.empty()) return {f.check, false, "no battle was played"};
    // Turns a battle counted from 1 into an index within the series: 2 gives index 1, or 0 if
    // there is just one sample, and values below 1 give 0.
    const std::size_t first = std::min(samples.size(), static_cast<std::size_t>(std::max(1, baselineBattle))) - 1;
    const SoakSample& baseline = samples[first];
    const int objects = baseline.objects - baseline.pooledObjects;
    const int components = baseline.components - baseline.pooledComponents;
    int worst = 0;
    // Starts at the baseline itself, whose difference is 0, so a series that ends there passes.
    for (std::size_t i = first; i < samples.size(); ++i) {
        const SoakSample& s = samples[i];
        const int moreObjects = s.objects - s.pooledObjects - objects;
        const int moreComponents = s.components - s.pooledComponents - components;
        // f.passed also marks whether an offence has been described yet. Either difference in the
        // text may be negative when only the other one grew.
        if ((moreObjects > 0 || moreComponents > 0) && f.passed) {
            f.passed = false;
            f.detail = "after " + Where(s) + ": " + std::to_string(moreObjects) + " objects and " +
                       std::to_string(moreComponents) + " components outside the pools more than after battle " +
                       std::to_string(baseline.battle);
        }
        // Tracks the largest excess of either kind over all battles, not just the first
        // offender's: excesses of 3 and then 5 report "at most 5 more".
        worst = std::max({worst, moreObjects, moreComponents});
    }
    if (f.passed)
        f.detail = "at most " + std::to_string(objects) + " objects and " + std::to_string(components) +
                   " components outside the pools from battle " + std::to_string(baseline.battle) + " on";
    else
        f.detail += " (at most " + std::to_string(worst) + " more)";
    return f;
}

SoakFinding SoakCheck::PoolsWithinNeed(const std::vector<SoakSample>& samples) {
    SoakFinding f{"no pool beyond its need", true, {}};
    if (samples.empty()) return {f.check, false, "no battle was played"};
    std::map<std::string, int> firstCopy;  // by pool name: its largest copy when first seen
    int over = 0;
    std::size_t pools = 0;
    for (const SoakSample& s : samples) {
        pools = std::max(pools, s.pools.size());
        for (const SoakPoolSample& p : s.pools) {
            // emplace leaves an existing entry alone and returns it, so the comparison is with the
            // first sighting, however much the copy has grown since.
            const int copy = firstCopy.emplace(p.name, p.largestCopy).first->second;
            // With a peak of 12 and 20 filled ahead, 20 copies pass and 21 fail.
            const int need = std::max(p.peakInUseEver, p.reserved);
            if (p.size <= need && p.largestCopy <= copy) continue;
            // Counts each pool in each battle, so one oversized pool seen after five battles
            // counts five times. If both limits are broken, the text mentions the size only.
            if (over++ > 0) continue;
            f.detail = "after " + Where(s) + ": pool " + p.name;
            if (p.size > need)
                f.detail += " holds " + std::to_string(p.size) + " copies, but never had more than " +
                            std::to_string(p.peakInUseEver) + " in use and was filled ahead to " + std::to_string(p.reserved);
            else
                f.detail += " has a copy of " + std::to_string(p.largestCopy) + " objects, its copies were " +
                            std::to_string(copy) + " when first seen";
        }
    }
    f.passed = over == 0;
    if (f.passed)
        f.detail = "up to " + std::to_string(pools) +
                   " pools, each within its peak need or what it was filled ahead to, none with a grown copy";
    else if (over > 1) f.detail += ", and " + std::to_string(over - 1) + " more";
    return f;
}

// The covariate is used only when its length equals that of ys, so the empty default gives a plain
// line fit.
SoakCheck::Fit SoakCheck::Trend(const std::vector<double>& ys, const std::vector<double>& covariate) {
    const std::size_t n = ys.size();
    if (n < 2) return {};
    const bool withCovariate = covariate.size() == n;
    // The mean of the indices 0 to n - 1, for example 2 for five values.
    const double meanX = static_cast<double>(n - 1) / 2.0;
    const double meanY = std::accumulate(ys.begin(), ys.end(), 0.0) / static_cast<double>(n);
    const double meanZ = withCovariate ? std::accumulate(covariate.begin(), covariate.end(), 0.0) / static_cast<double>(n) : 0.0;
    // Sums of centred products; the two-regressor normal equations solved by Cramer's rule.
    double sxx = 0.0, sxy = 0.0, sxz = 0.0, szz = 0.0, szy = 0.0;
    // Centring on the means removes the intercept, which leaves just the two slopes to solve for.
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = static_cast<double>(i) - meanX;
        const double dy = ys[i] - meanY;
        const double dz = withCovariate ? covariate[i] - meanZ : 0.0;
        sxx += dx * dx;
        sxy += dx * dy;
        sxz += dx * dz;
        szz += dz * dz;
        szy += dz * dy;
    }
    const double det = sxx * szz - sxz * sxz;
    // When the covariate is constant or moves in step with the index, the two effects cannot be
    // told apart and the division would blow up. The limit is relative to sxx * szz, so units do
    // not matter. The plain slope is used instead: 10, 12, 14 give 4 / 2 = 2 per step.
    if (!withCovariate || szz <= 0.0 || det <= 1e-9 * sxx * szz) return {sxy / sxx, 0.0};
    return {(sxy * szz - szy * sxz) / det, (szy * sxx - sxy * sxz) / det};
}

// With a window of 100, 300 samples give 100 and 10 give 5. Three give 1, too few for a slope,
// which is why HeapPlateau needs at least four.
std::size_t SoakCheck::WindowSize(std::size_t samples, int window) {
    return std::min(static_cast<std::size_t>(std::max(window, 2)), samples / 2);
}

SoakFinding SoakCheck::HeapPlateau(const std::vector<SoakSample>& samples, const SoakTolerance& tolerance) {
    SoakFinding f{"the heap stopped growing", true, {}};
    const std::size_t n = WindowSize(samples.size(), tolerance.window);
    if (n < 2) return {f.check, false, "too few battles to see a plateau (at least 4)"};
    // The bytes a pooled object costs, from every battle since the baseline (the most variety).
    const std::size_t from = std::min(samples.size(), static_cast<std::size_t>(std::max(1, tolerance.baselineBattle))) - 1;
    std::vector<double> heap, pooled;
    for (std::size_t i = from; i < samples.size(); ++i) {
        heap.push_back(static_cast<double>(samples[i].heap));
        pooled.push_back(static_cast<double>(samples[i].pooledObjects));
    }
    // If the pooled count never varied this is 0, and the raw heap is judged below.
    const double perObject = Trend(heap, pooled).perUnit;
    std::vector<double> rest;
    // The price comes from the longer series but is applied only to the last n battles.
    for (std::size_t i = samples.size() - n; i < samples.size(); ++i)
        rest.push_back(static_cast<double>(samples[i].heap) - perObject * samples[i].pooledObjects);
    double mean = 0.0;
    for (std::size_t i = samples.size() - n; i < samples.size(); ++i) mean += static_cast<double>(samples[i].heap);
    mean /= static_cast<double>(n);
    // The rise along the fitted line over n - 1 steps, so one noisy last battle weighs little. A
    // slope of 2000 bytes over 100 battles makes 198000, within the default 262144.
    const double growth = Trend(rest).perStep * static_cast<double>(n - 1);
    // The share is taken of the whole heap, not of the remainder. With the defaults it overtakes
    // the fixed allowance once the mean exceeds 25 MB.
    const double allowed = std::max(tolerance.heapShare * mean, static_cast<double>(tolerance.heapBytes));
    // A shrinking heap gives a negative growth and passes.
    f.passed = growth <= allowed;
    char text[200];
    std::snprintf(text, sizeof text, "over the last %zu battles the heap (mean %s) less the pools' part %s %s, %s %s", n,
                  Kilobytes(mean).c_str(), growth >= 0 ? "grew" : "shrank", Kilobytes(std::abs(growth)).c_str(),
                  f.passed ? "within" : "beyond", Kilobytes(allowed).c_str());
    f.detail = text;
    return f;
}

} // namespace app

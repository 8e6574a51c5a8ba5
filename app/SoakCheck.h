#pragma once
// The soak's verdict on what it measured after each battle. Four checks, each able to fail:
//   1. every battle ended (won or lost) within its time;
//   2. nothing was left behind: the scene objects and components outside the pools are, after
//      every battle, no more than after battle `baselineBattle` (the second: the road out of the
//      first shows the run's first advertisement, whose canvas the ad service makes once and
//      keeps); the pools' copies are judged by check 3;
//   3. no pool holds more copies than it ever needed at once, or than it was filled to ahead of
//      need (its preload, or a fill the game makes before a rush), and no copy holds more scene
//      objects than the pool's copies held when it was first seen (nothing piles up inside a
//      reused copy, where check 2 does not look);
//   4. the heap stopped growing: over the last battles (`window`, at most half of them) the heap
//      in use, less what the pools' copies hold, rises less than `heapShare` of its mean or
//      `heapBytes` in all, whichever is more. The pools' part is the bytes per pooled object that
//      a least-squares fit of the whole series (from the baseline battle on) against the battle's
//      number and the objects in the pools gives, times those objects: pools grow and are made
//      anew with the main scene, so a bare line through the heap swings by megabytes with the
//      levels just played, while what the pools leave over varies by about a hundred kilobytes.
#include <cstddef>
#include <string>
#include <vector>

#include "app/SoakSchedule.h"

namespace app {

struct SoakPoolSample {
    std::string name;
    int size = 0, inUse = 0, peakInUse = 0, peakInUseEver = 0, reserved = 0;
    int largestCopy = 0;  // scene objects in its largest copy (or warm source)
};

// What the soak saw after one battle, once its result panel could be left.
struct SoakSample {
    int battle = 0;                 // from 1
    int level = 0;
    std::string skill;
    SoakRoute route = SoakRoute::Start;
    std::string outcome = "none";
    double seconds = 0;             // of battle
    int kills = 0;
    int warnings = 0, errors = 0;   // log lines of those levels from this battle's start to its sample
    std::string firstProblem;       // the first of those lines
    int objects = 0, components = 0;              // alive in the process
    int pooledObjects = 0, pooledComponents = 0;  // of them, in the pools' copies and warm sources
    std::size_t heap = 0, rss = 0;                // bytes
    std::vector<SoakPoolSample> pools;
};

struct SoakTolerance {
    int baselineBattle = 2;
    int window = 100;
    double heapShare = 0.01;
    std::size_t heapBytes = 256 * 1024;
};

struct SoakFinding {
    std::string check;
    bool passed = true;
    std::string detail;
};

class SoakCheck {
public:
    static std::vector<SoakFinding> Run(const std::vector<SoakSample>& samples, const SoakTolerance& tolerance);

    static SoakFinding BattlesEnded(const std::vector<SoakSample>& samples);
    static SoakFinding NothingLeftBehind(const std::vector<SoakSample>& samples, int baselineBattle);
    static SoakFinding PoolsWithinNeed(const std::vector<SoakSample>& samples);
    static SoakFinding HeapPlateau(const std::vector<SoakSample>& samples, const SoakTolerance& tolerance);

    // The least-squares fit of ys against their index 0, 1, 2, ... and, when given (one value per
    // y), a covariate: the slope per step and the share per unit of the covariate. A covariate
    // that does not vary is left out (its share 0). Zeros for fewer than two values.
    struct Fit {
        double perStep = 0.0;
        double perUnit = 0.0;
    };
    static Fit Trend(const std::vector<double>& ys, const std::vector<double>& covariate = {});
    // The samples the plateau is judged on: the last `window`, and no more than the later half.
    static std::size_t WindowSize(std::size_t samples, int window);
};

} // namespace app

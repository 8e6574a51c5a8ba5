#pragma once
// Plays levels headless with the bot, many times, and gathers what each battle came to. Every run is
// a fresh process (forked), with its own empty data folder and a seed made from the plan's seed, the
// level and the run's number, so a run's outcome depends on nothing but those and the content: the
// results are the same whatever the number of workers and in whatever order they finish.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

struct SimulationPlan {
    int firstLevel = 1, lastLevel = 1;      // counted from 1
    int runs = 1;                           // per level and skill
    std::uint32_t seed = 1;
    std::vector<std::string> skills{"strong"};  // bot skills: weak, medium, strong, a number, none
    std::string loadout = "best";
    std::string contentDir;                 // empty: the game's own
    int jobs = 1;
    double battleLimit = 600.0;             // seconds of battle after which a run counts as unfinished
};

struct RunOutcome {
    std::string skill;
    int level = 0;
    int run = 0;
    std::uint32_t seed = 0;
    std::string outcome = "none";           // win, lose, none
    double battleSeconds = 0.0;             // from the battle's start to its result
    float hp = 0.0f;
    int shots = 0, hits = 0, kicks = 0, reloads = 0, swaps = 0;
    int money = 0;                          // earned in the battle
    std::string trace;                      // the battle's trace hash
    std::string error;                      // set when the run could not be played
};

class Simulator {
public:
    // The seed of run `run` (from 0) of `level`: the same for every skill, so skills meet the same
    // spawns as far as their play lets them.
    static std::uint32_t RunSeed(std::uint32_t seed, int level, int run);

    // Plays one battle in this process.
    static RunOutcome PlayOne(const SimulationPlan& plan, const std::string& skill, int level, int run);

    // Plays every run of the plan on `plan.jobs` worker processes. `progress(done, total)` is called
    // after each finished run. The outcomes come in plan order: skill, level, run.
    static std::vector<RunOutcome> Run(const SimulationPlan& plan, const std::function<void(int, int)>& progress);
};

} // namespace app

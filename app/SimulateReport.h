#pragma once
// The balance report of a simulation: one row per skill and level (win rate, battle times, health
// left, shots, accuracy, kicks, reloads, money, and one hash of the runs' traces), printed as a
// table, written as JSON and drawn as an SVG chart of win rate and median time against level, one
// line per skill, so a difficulty spike shows at a glance. Nothing in it depends on the number of
// workers; the wall-clock figures sit apart under "wallClock".
#include <string>
#include <vector>

#include "app/Simulator.h"

namespace app {

struct LevelRow {
    std::string skill;
    int level = 0;
    int runs = 0, wins = 0, losses = 0, unfinished = 0;
    double winRate = 0.0;           // 0 .. 1
    double medianSeconds = 0.0, p90Seconds = 0.0;
    double hpLeft = 0.0;            // mean over the runs
    double shots = 0.0, accuracy = 0.0, kicks = 0.0, reloads = 0.0, money = 0.0;
    std::string traces;             // one hash of the runs' trace hashes, in run order
};

class SimulateReport {
public:
    SimulateReport(const SimulationPlan& plan, std::string contentHash, std::vector<RunOutcome> outcomes);

    const std::vector<LevelRow>& rows() const { return rows_; }
    std::string Table() const;
    std::string Json(double wallSeconds) const;
    std::string Svg() const;

    // Nearest-rank percentile (p in (0, 1]) of unsorted values; 0 for none.
    static double Percentile(std::vector<double> values, double p);

private:
    SimulationPlan plan_;
    std::string contentHash_;
    std::vector<RunOutcome> outcomes_;
    std::vector<LevelRow> rows_;
};

} // namespace app
